/*
 * Shows one team-type line as a dialog of widgets and builds a line back from them. The
 * constructor parses the given line, or keeps a default TeamTypeLine when parsing fails, and loads
 * it into the name, house, flag boxes, number boxes and the origin and trigger pickers. It also
 * fills a grid of member rows and a scrolled list of mission rows. Team reads every widget back
 * into a TeamTypeLine, Line formats that against the original text, and Problem checks the result
 * against the settings' team list at index_. accept closes the dialog only when Problem is empty,
 * and otherwise shows the problem in the red label. The settings record is held by reference and
 * read by the mission lambdas, so it must outlive the dialog.
 */
#include "shell/gui/team_type_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "shell/gui/param_picker.h"
#include "shell/gui/trigger_editor.h"
#include "shell/script_forms.h"

namespace vesk {
namespace {

// The range is widened to hold the value, so setValue never clamps it: 300 gives 0..300, -5 gives
// -5..255, and 40 gives 0..255.
QSpinBox* NumberBox(int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(std::min(0, value), std::max(255, value));
  box->setValue(value);
  return box;
}

// Every code a team member may have: infantry, vehicles, aircraft, vessels.
std::vector<std::string> MemberCodes() {
  // The codes are the infantry, vehicle and aircraft names followed by the vessel codes.
  // Duplicates are not removed.
  std::vector<std::string> codes;
  for (ParamKind kind : {ParamKind::kInfantry, ParamKind::kUnit, ParamKind::kAircraft})
    for (std::string_view code : ParamValueNames(kind)) codes.emplace_back(code);
  for (std::string_view code : VesselCodes()) codes.emplace_back(code);
  return codes;
}

}  // namespace

TeamTypeEditor::TeamTypeEditor(const ScenarioSettingsRecord& settings, std::string line, int index,
                               QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      original_(std::move(line)),
      index_(index),
      name_(new QLineEdit(this)),
      house_(new QComboBox(this)),
      problem_(new QLabel(this)) {
  setObjectName("TeamTypeEditor");
  setWindowTitle(index < 0 ? "New Team Type" : "Edit Team Type");
  // An empty line for a new team fails to parse, so every widget starts from the TeamTypeLine
  // defaults.
  TeamTypeLine team;
  if (const auto t = ParseTeamTypeLine(original_)) team = *t;

  name_->setObjectName("TeamName");
  name_->setMaxLength(static_cast<int>(kMaxScriptName));
  name_->setText(QString::fromStdString(team.name));
  house_->setObjectName("TeamHouse");
  const auto houses = ParamValueNames(ParamKind::kHouse);
  FillNumberedChoices(house_, {houses.begin(), houses.end()}, team.house);
  priority_ = NumberBox(team.priority, this);
  priority_->setObjectName("Priority");
  initial_ = NumberBox(team.initial, this);
  initial_->setObjectName("Initial");
  maximum_ = NumberBox(team.maximum, this);
  maximum_->setObjectName("Maximum");
  origin_ = new ParamPicker(this);
  origin_->setObjectName("Origin");
  {
    // The origin offers "none" before the waypoints.
    origin_->Show(ParamKind::kWaypoint, settings_, team.origin);
    // The entry whose data is -1 is labelled "none". When Show offered no such entry, one is
    // inserted at the top.
    QComboBox* choice = origin_->Choice();
    if (const int none = choice->findData(-1); none >= 0)
      choice->setItemText(none, "none");
    else
      choice->insertItem(0, "none", -1);
  }
  trigger_ = new ParamPicker(this);
  trigger_->setObjectName("TeamTrigger");
  trigger_->Show(ParamKind::kTrigger, settings_, team.trigger);

  auto* flagBox = new QWidget(this);
  auto* flagLayout = new QHBoxLayout(flagBox);
  flagLayout->setContentsMargins(0, 0, 0, 0);
  const auto flagNames = TeamFlagNames();
  // Box number bit shows bit number bit of team.flags. With three names and flags 0b1101, boxes 0
  // and 2 are checked.
  for (std::size_t bit = 0; bit < flagNames.size(); ++bit) {
    auto* box = new QCheckBox(
        QString::fromUtf8(flagNames[bit].data(), static_cast<qsizetype>(flagNames[bit].size())),
        flagBox);
    box->setObjectName(QString("Flag(%1)").arg(bit));
    box->setChecked((team.flags >> bit) & 1);
    flagLayout->addWidget(box);
    flags_.push_back(box);
  }
  // Here the bits above the boxes are kept, in that example 0b1101 & ~0b111 = 0b1000, so Team can
  // restore bits no box can edit.
  otherFlags_ = team.flags & ~((1 << flagNames.size()) - 1);

  auto* head = new QFormLayout;
  head->addRow("&Name:", name_);
  head->addRow("&House:", house_);
  head->addRow("Flags:", flagBox);
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(new QLabel("Priority:", this));
  numbers->addWidget(priority_);
  numbers->addWidget(new QLabel("Initial:", this));
  numbers->addWidget(initial_);
  numbers->addWidget(new QLabel("Maximum:", this));
  numbers->addWidget(maximum_);
  numbers->addStretch(1);
  head->addRow("Numbers:", numbers);
  head->addRow("&Origin waypoint:", origin_);
  head->addRow("&Trigger:", trigger_);

  // Members: code (blank for an unused row) and count.
  auto* memberBox = new QGroupBox("Members", this);
  auto* memberGrid = new QGridLayout(memberBox);
  std::vector<std::string> codes = MemberCodes();
  // Each member row's first item has empty-string data, and that marks the row as unused when Team
  // reads it back.
  for (std::size_t row = 0; row < kMaxTeamMembers; ++row) {
    auto* code = new QComboBox(memberBox);
    code->setObjectName(QString("MemberCode(%1)").arg(row));
    code->setMaxVisibleItems(20);
    code->addItem("", QString());
    for (const std::string& c : codes)
      code->addItem(QString::fromStdString(c), QString::fromStdString(c));
    auto* count = new QSpinBox(memberBox);
    count->setObjectName(QString("MemberCount(%1)").arg(row));
    count->setRange(0, std::numeric_limits<int>::max());
    // A code missing from the list is appended so it survives the round trip. The count's range is
    // lowered so a negative count is not clamped.
    if (row < team.members.size()) {
      const TeamMember& m = team.members[row];
      int at = code->findData(QString::fromStdString(m.code));
      if (at < 0) {
        code->addItem(QString::fromStdString(m.code), QString::fromStdString(m.code));
        at = code->count() - 1;
      }
      code->setCurrentIndex(at);
      count->setRange(std::min(0, m.count), std::numeric_limits<int>::max());
      count->setValue(m.count);
    } else {
      // Unused rows start at 1, so picking a code alone gives a member count of 1.
      count->setValue(1);
    }
    // Three code/count pairs fit on each grid row: row 4 goes to grid row 1, columns 2 and 3.
    memberGrid->addWidget(code, static_cast<int>(row) / 3, 2 * (static_cast<int>(row) % 3));
    memberGrid->addWidget(count, static_cast<int>(row) / 3, 2 * (static_cast<int>(row) % 3) + 1);
    members_[row] = {code, count};
  }

  // Missions: type (or unused) and its argument.
  auto* missionBox = new QGroupBox("Missions", this);
  auto* missionLayout = new QVBoxLayout(missionBox);
  auto* scroll = new QScrollArea(missionBox);
  scroll->setWidgetResizable(true);
  auto* missionList = new QWidget;
  auto* missionGrid = new QGridLayout(missionList);
  const auto missionTypes = TeamMissionTypes();
  for (std::size_t row = 0; row < kMaxTeamMissions; ++row) {
    auto* type = new QComboBox(missionList);
    type->setObjectName(QString("MissionType(%1)").arg(row));
    type->setMaxVisibleItems(20);
    // The "-" item carries an invalid QVariant, and Team skips rows whose data is invalid.
    type->addItem("-");  // unused: no data
    // Each type's data is its index in missionTypes, which is the mission type number.
    for (std::size_t m = 0; m < missionTypes.size(); ++m)
      type->addItem(QString::fromUtf8(missionTypes[m].name.data(),
                                      static_cast<qsizetype>(missionTypes[m].name.size())),
                    static_cast<int>(m));
    auto* arg = new ParamPicker(missionList);
    arg->setObjectName(QString("MissionArg(%1)").arg(row));
    if (row < team.missions.size()) {
      const TeamMission& m = team.missions[row];
      // A type number with no item is shown as "#n" with its own number as data, so it is kept.
      int at = type->findData(m.type);
      if (at < 0) {
        type->addItem(QString("#%1").arg(m.type), m.type);
        at = type->count() - 1;
      }
      type->setCurrentIndex(at);
      // Type numbers outside the table use kNumber, so the raw argument still shows.
      const ParamKind kind = m.type >= 0 && static_cast<std::size_t>(m.type) < missionTypes.size()
                                 ? missionTypes[static_cast<std::size_t>(m.type)].kind
                                 : ParamKind::kNumber;
      arg->Show(kind, settings_, m.arg);
    }
    // The argument is reset only when the user activates a type. It gets the new kind's first
    // choice, or 0 when that kind has none; "-" gives m = -1 and kind kNone.
    connect(type, &QComboBox::activated, this, [this, type, arg] {
      const int m = type->currentData().isValid() ? type->currentData().toInt() : -1;
      const auto types = TeamMissionTypes();
      const ParamKind kind = m >= 0 && static_cast<std::size_t>(m) < types.size()
                                 ? types[static_cast<std::size_t>(m)].kind
                                 : ParamKind::kNone;
      const auto choices = ParamChoices(kind, settings_);
      arg->Show(kind, settings_, choices.empty() ? 0 : choices.front().value);
    });
    missionGrid->addWidget(new QLabel(QString("%1.").arg(row + 1), missionList),
                           static_cast<int>(row), 0);
    missionGrid->addWidget(type, static_cast<int>(row), 1);
    missionGrid->addWidget(arg, static_cast<int>(row), 2);
    missions_[row] = {type, arg};
  }
  missionGrid->setColumnStretch(2, 1);
  scroll->setWidget(missionList);
  missionLayout->addWidget(scroll);

  problem_->setObjectName("Problem");
  problem_->setStyleSheet("color: #b00000");
  problem_->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TeamTypeEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TeamTypeEditor::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(memberBox);
  layout->addWidget(missionBox, 1);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  resize(620, 720);
}

// Blank member rows and "-" mission rows are dropped, so gaps close up: members in rows 0 and 2
// come back as members 0 and 1.
TeamTypeLine TeamTypeEditor::Team() const {
  TeamTypeLine team;
  team.name = name_->text().toStdString();
  team.house = house_->currentData().toInt();
  team.flags = otherFlags_;
  for (std::size_t bit = 0; bit < flags_.size(); ++bit)
    if (flags_[bit]->isChecked()) team.flags |= 1 << bit;
  team.priority = priority_->value();
  team.initial = initial_->value();
  team.maximum = maximum_->value();
  team.origin = origin_->Value();
  team.trigger = trigger_->Value();
  for (const MemberRow& row : members_) {
    const std::string code = row.code->currentData().toString().toStdString();
    if (!code.empty()) team.members.push_back({code, row.count->value()});
  }
  for (const MissionRow& row : missions_) {
    const QVariant type = row.type->currentData();
    if (type.isValid()) team.missions.push_back({type.toInt(), row.arg->Value()});
  }
  return team;
}

std::string TeamTypeEditor::Line() const { return TeamTypeLineOf(Team(), original_); }

std::string TeamTypeEditor::Problem() const {
  // The line is rebuilt from the widgets on every call, then checked at index_ (-1 for a new team)
  // against the settings' list.
  return TeamTypeLineProblem(Line(), settings_.TeamList, index_);
}

// An empty problem also clears any earlier message before the dialog closes.
void TeamTypeEditor::accept() {
  const std::string problem = Problem();
  problem_->setText(QString::fromStdString(problem));
  if (problem.empty()) QDialog::accept();
}

}  // namespace vesk
