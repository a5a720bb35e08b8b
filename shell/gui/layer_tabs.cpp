/*
 * Implements the settings window's three pages over a shared LayerPage base. LayerPage subscribes
 * to the bound document and calls the page's ShowDocument whenever the settings change or the
 * document is replaced. Each ShowDocument fills its widgets under a Showing guard, and the
 * widgets' handlers check showing_ so that filling is not taken for a user edit. User edits go
 * through the layer edit functions, which return a problem text that is empty on success; the
 * Houses and Base pages show that text in a red label.
 */
#include "shell/gui/layer_tabs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <charconv>

#include "document/cell_math.h"
#include "document/layer_edits.h"
#include "document/reference_tables.h"
#include "platform/ascii.h"
#include "shell/layer_commands.h"
#include "shell/layer_rows.h"

namespace vesk {

namespace {

// Q and S convert between std::string and QString through UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Keeps a flag set while it lives, so controls set from the document are
// not taken for the user's edits.
class Showing {
 public:
  // The old value is saved and restored, so a nested guard does not clear the flag while an outer
  // guard is still alive.
  explicit Showing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Showing() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};

void FillHouses(QListWidget* list) {
  // The list rows follow countryTable order, so a row index is used directly as the house index.
  for (const CountryEntry& country : countryTable) list->addItem(Q(country.name));
}

}  // namespace

// ---- LayerPage

LayerPage::~LayerPage() {
  // The subscription's lambda captures this, so it must be removed before the page goes away.
  if (doc_) doc_->Unsubscribe(subscription_);
}

void LayerPage::SetDocument(Document* doc) {
  // The old document is unsubscribed first, so it never calls into a page that no longer shows it.
  if (doc_) doc_->Unsubscribe(subscription_);
  doc_ = doc;
  if (doc_)
    subscription_ = doc_->Subscribe([this](const DocumentChange& change) {
      if (change.kind == DocumentChange::Kind::kSettings ||
          change.kind == DocumentChange::Kind::kReplaced)
        ShowDocument();
    });
  // The page is filled at once, without waiting for the next change notification.
  ShowDocument();
}

// ---- HousesPage

HousesPage::HousesPage(QWidget* parent) : LayerPage(parent) {
  setObjectName("HousesPage");
  houses_ = new QListWidget(this);
  houses_->setObjectName("HouseList");
  houses_->setGeometry(4, 4, 84, 122);
  FillHouses(houses_);
  int row = 0;
  for (const HouseKeyInfo& info : HouseKeys()) {
    // Allies has no text field; it is edited through the check list built below.
    if (info.key == "Allies") continue;
    const int column = row / 5, line = row % 5;
    auto* caption = new QLabel(Q(std::string(info.key)) + ":", this);
    caption->setGeometry(94 + column * 140, 7 + line * 21, 66, 17);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* field = new QLineEdit(this);
    const std::string key(info.key);
    field->setObjectName(Q("House" + key));
    field->setGeometry(162 + column * 140, 5 + line * 21, 68, 19);
    // The key is captured as its own string copy because info only lives for one loop pass, while
    // the lambda runs later.
    connect(field, &QLineEdit::editingFinished, this,
            [this, key, field] { Apply(key, S(field->text())); });
    fields_.emplace_back(key, field);
    ++row;
  }
  auto* alliesCaption = new QLabel("Allies:", this);
  alliesCaption->setGeometry(378, 2, 120, 14);
  allies_ = new QListWidget(this);
  allies_->setObjectName("HouseAllies");
  allies_->setGeometry(378, 17, 127, 109);
  for (const CountryEntry& country : countryTable) {
    auto* item = new QListWidgetItem(Q(country.name), allies_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(allies_, &QListWidget::itemChanged, this, [this] {
    if (showing_) return;
    // Every change rereads all the boxes and writes the whole set as one Allies text, with box i
    // standing for country i of countryTable.
    std::array<bool, kCountryCount> allies{};
    for (int i = 0; i < kCountryCount; ++i)
      allies[static_cast<std::size_t>(i)] = allies_->item(i)->checkState() == Qt::Checked;
    Apply("Allies", AlliesText(allies));
  });
  problem_ = new QLabel(this);
  problem_->setObjectName("HouseProblem");
  problem_->setGeometry(94, 110, 280, 16);
  problem_->setStyleSheet("color: #a00000");
  // Picking another house clears the previous house's problem text and shows the new house's
  // values.
  connect(houses_, &QListWidget::currentRowChanged, this, [this] {
    if (showing_) return;
    problem_->clear();
    ShowDocument();
  });
  // The first house is picked here, so House() is not -1 once a document is set.
  houses_->setCurrentRow(0);
}

QLineEdit* HousesPage::Field(std::string_view key) const {
  for (const auto& [k, field] : fields_)
    if (k == key) return field;
  // Allies and any key without a field give nullptr.
  return nullptr;
}

int HousesPage::House() const { return houses_->currentRow(); }

void HousesPage::Apply(const std::string& key, const std::string& value) {
  // Filling the fields fires editingFinished too, and showing_ filters those calls out.
  if (showing_ || !doc_ || House() < 0) return;
  const std::optional<std::string> before = HouseValue(*doc_, House(), key);
  // There is no change when the file's value equals the new text, or, for a key absent from the
  // file, when the text is blank. So leaving an empty field for a missing key makes no undo step.
  if (before ? *before == value : IsBlankText(value)) return;  // no change
  const std::pair<std::string, std::string> entry{key, value};
  const std::string problem = SetHouseKeys(*doc_, House(), std::span(&entry, 1));
  // A refused value goes back to what the file has.
  ShowDocument();
  problem_->setText(Q(problem));
}

void HousesPage::ShowDocument() {
  const Showing showing(showing_);
  const int house = House();
  std::vector<HouseRow> rows;
  if (doc_ && house >= 0) rows = HouseRows(*doc_, house);
  for (const HouseRow& row : rows) {
    if (row.key == "Allies") {
      const std::array<bool, kCountryCount> allies = AlliesOf(row.value);
      for (int i = 0; i < kCountryCount; ++i)
        allies_->item(i)->setCheckState(allies[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                            : Qt::Unchecked);
      // The tooltip is shown only when Allies is missing from the file, naming the default the
      // game uses.
      allies_->setToolTip(row.inFile ? QString() : Q("Not in the file: " + row.defaultText));
      continue;
    }
    QLineEdit* field = Field(row.key);
    if (!field) continue;
    field->setText(Q(row.value));
    // An empty field shows the default as greyed placeholder text.
    field->setPlaceholderText(Q(row.defaultText));
    field->setToolTip(row.inFile ? QString()
                                 : Q("Not in the file: the game takes " + row.defaultText));
  }
}

// ---- WaypointsPage

WaypointsPage::WaypointsPage(QWidget* parent) : LayerPage(parent) {
  setObjectName("WaypointsPage");
  auto* wpCaption = new QLabel("Waypoints:", this);
  wpCaption->setGeometry(4, 2, 200, 14);
  waypoints_ = new QListWidget(this);
  waypoints_->setObjectName("WaypointList");
  waypoints_->setGeometry(4, 17, 290, 84);
  jump_ = new QPushButton("&Jump To Cell", this);
  jump_->setObjectName("WaypointJump");
  jump_->setGeometry(4, 104, 100, 22);
  delete_ = new QPushButton("&Delete", this);
  delete_->setObjectName("WaypointDelete");
  delete_->setGeometry(108, 104, 80, 22);
  auto* ctCaption = new QLabel("Cell triggers:", this);
  ctCaption->setGeometry(302, 2, 200, 14);
  triggers_ = new QListWidget(this);
  triggers_->setObjectName("CellTriggerList");
  triggers_->setGeometry(302, 17, 203, 109);

  // The stored cell number is split into column and row for cellRequested; nothing happens when no
  // waypoint is picked.
  connect(jump_, &QPushButton::clicked, this, [this] {
    if (!doc_ || PickedWaypoint() < 0) return;
    const std::int32_t cell = WaypointCell(*doc_, PickedWaypoint());
    emit cellRequested(CellColumn(cell), CellRow(cell));
  });
  // A double-click acts like pressing Jump To Cell.
  connect(waypoints_, &QListWidget::itemDoubleClicked, jump_, &QPushButton::click);
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (doc_ && PickedWaypoint() >= 0) DeleteWaypointAsking(*doc_, PickedWaypoint(), ui);
  });
  // Rebuilding the list changes the current item too, and the showing_ check keeps those changes
  // from being emitted.
  connect(triggers_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (showing_) return;
    emit cellTriggerPicked(item ? item->data(Qt::UserRole).toString() : QString());
  });
}

int WaypointsPage::PickedWaypoint() const {
  const QListWidgetItem* item = waypoints_->currentItem();
  // Each item's UserRole data holds the waypoint number, not its row, so gaps in the numbering do
  // not matter; -1 means nothing is picked.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void WaypointsPage::ShowDocument() {
  const Showing showing(showing_);
  // The picked waypoint number and trigger name are saved before the lists are cleared, so they
  // can be picked again once the lists are rebuilt.
  const int picked = PickedWaypoint();
  const QString pickedTrigger = triggers_->currentItem()
                                    ? triggers_->currentItem()->data(Qt::UserRole).toString()
                                    : QString();
  waypoints_->clear();
  triggers_->clear();
  // Without a document both lists stay empty.
  if (!doc_) return;
  for (const WaypointRow& row : WaypointRows(*doc_)) {
    auto* item = new QListWidgetItem(Q(row.text), waypoints_);
    item->setData(Qt::UserRole, row.number);
    if (row.number == picked) waypoints_->setCurrentItem(item);
  }
  bool keptTrigger = false;
  for (const CellTriggerRow& row : CellTriggerRows(*doc_)) {
    auto* item = new QListWidgetItem(Q(row.text), triggers_);
    item->setData(Qt::UserRole, Q(row.name));
    if (Q(row.name) == pickedTrigger) {
      triggers_->setCurrentItem(item);
      keptTrigger = true;
    }
  }
  // A highlighted trigger whose cells are all gone is no longer highlighted.
  if (!pickedTrigger.isEmpty() && !keptTrigger) emit cellTriggerPicked(QString());
}

// ---- BasePage

BasePage::BasePage(QWidget* parent) : LayerPage(parent) {
  setObjectName("BasePage");
  auto* ownerCaption = new QLabel("Owner:", this);
  ownerCaption->setGeometry(4, 7, 40, 17);
  owner_ = new QComboBox(this);
  owner_->setObjectName("BaseOwner");
  owner_->setGeometry(46, 4, 100, 21);
  for (const CountryEntry& country : countryTable) owner_->addItem(Q(country.name));
  entries_ = new QListWidget(this);
  entries_->setObjectName("BaseList");
  entries_->setGeometry(4, 30, 240, 96);
  auto* typeCaption = new QLabel("Type:", this);
  typeCaption->setGeometry(252, 7, 30, 17);
  type_ = new QLineEdit(this);
  type_->setObjectName("BaseType");
  type_->setGeometry(284, 5, 60, 19);
  auto* cellCaption = new QLabel("Cell:", this);
  cellCaption->setGeometry(350, 7, 26, 17);
  cell_ = new QLineEdit(this);
  cell_->setObjectName("BaseCell");
  cell_->setGeometry(378, 5, 60, 19);
  add_ = new QPushButton("&Add", this);
  add_->setObjectName("BaseAdd");
  add_->setGeometry(442, 4, 63, 21);
  remove_ = new QPushButton("&Remove", this);
  remove_->setObjectName("BaseRemove");
  remove_->setGeometry(252, 32, 80, 22);
  up_ = new QPushButton("Move &Up", this);
  up_->setObjectName("BaseUp");
  up_->setGeometry(252, 58, 80, 22);
  down_ = new QPushButton("Move Do&wn", this);
  down_->setObjectName("BaseDown");
  down_->setGeometry(252, 84, 80, 22);
  problem_ = new QLabel(this);
  problem_->setObjectName("BaseProblem");
  problem_->setGeometry(252, 110, 253, 16);
  problem_->setStyleSheet("color: #a00000");

  // The combo lists countryTable in order, so its index is the house index; the current base row
  // is kept after the change.
  connect(owner_, &QComboBox::currentIndexChanged, this, [this](int house) {
    if (showing_ || !doc_ || house < 0) return;
    Run(SetBaseOwner(*doc_, house), entries_->currentRow());
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    if (!doc_) return;
    const std::string text = S(cell_->text().trimmed());
    std::int32_t cell = -1;
    // The whole trimmed text must parse as one integer. Text such as "12a" leaves characters after
    // the number, and an empty field is refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      problem_->setText(Q("The cell is a number 0 to 16383, not '" + text + "'"));
      return;
    }
    // The count before adding is the row the new last entry will have, and that row is picked if
    // the edit is accepted.
    const int count = entries_->count();
    Run(AddBaseEntry(*doc_, AsciiUpper(S(type_->text().trimmed())), cell), count);
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    const int row = entries_->currentRow();
    // After a removal, the same row is picked, or the new last one. With 3 entries, removing row 2
    // picks min(2,1)=1. Removing the only entry gives -1, so nothing is picked.
    if (doc_ && row >= 0) Run(RemoveBaseEntry(*doc_, row), std::min(row, entries_->count() - 2));
  });
  connect(up_, &QPushButton::clicked, this, [this] {
    const int row = entries_->currentRow();
    // The first entry cannot move up, and the down handler below likewise stops at the last entry.
    if (doc_ && row > 0) Run(MoveBaseEntry(*doc_, row, row - 1), row - 1);
  });
  connect(down_, &QPushButton::clicked, this, [this] {
    const int row = entries_->currentRow();
    if (doc_ && row >= 0 && row + 1 < entries_->count())
      Run(MoveBaseEntry(*doc_, row, row + 1), row + 1);
  });
}

void BasePage::Run(const std::string& problem, int select) {
  problem_->setText(Q(problem));
  // On a refusal the current row is left as it was.
  if (problem.empty()) entries_->setCurrentRow(select);
}

void BasePage::ShowDocument() {
  const Showing showing(showing_);
  const int picked = entries_->currentRow();
  entries_->clear();
  if (!doc_) return;
  const BaseList base = ReadBase(*doc_);
  // Setting the owner here fires currentIndexChanged, which the showing_ check ignores.
  owner_->setCurrentIndex(HouseIndex(base.owner));
  for (const std::string& row : BaseRows(base)) entries_->addItem(Q(row));
  // The earlier pick is restored when it still fits; -1 also passes this test and leaves nothing
  // picked.
  if (picked < entries_->count()) entries_->setCurrentRow(picked);
}

}  // namespace vesk
