#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "shell/settings_controls.h"
#include "view/tab_strip.h"

class QLabel;

namespace vesk {

class TabPic;

// The scenario settings window ("Scenario Settings"): ten pages chosen with
// a drawn tab strip, each bound control showing one field of a scenario
// settings record. An edit changes the record at once and then calls
// onEdited; ShowSettings shows the record's values again (after an open
// replaced them). The window holds no copy of the record.
//
// Every control carries its name as object name ("ScenName", "Videos(2)",
// "Basic(8)", "TabLabel(0)", "Picture1(6)").
class Countries : public QWidget {
  Q_OBJECT
 public:
  // settings: the record the controls show and edit (may be null: nothing
  // is shown or edited until SetSettings). videoList and themeList: the
  // movie and theme lists with entry 0 unused, read once here. countries:
  // the country table in index order. onEdited: called after every edit
  // that changed the record.
  Countries(ScenarioSettingsRecord* settings, std::span<const std::string> videoList,
            std::span<const std::string> themeList, std::span<const CountryEntry> countries,
            std::function<void()> onEdited = {}, QWidget* parent = nullptr);

  // Re-reads every bound control from the record.
  void ShowSettings();
  // Binds the window to another record and shows it.
  void SetSettings(ScenarioSettingsRecord* settings);
  void SetOnEdited(std::function<void()> onEdited) { onEdited_ = std::move(onEdited); }
  // Called when the user's close box hid the window (the Window menu
  // unchecks its item).
  void SetOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }

  // The selections the start-up makes: Country3 index 1, every movie list
  // and Theme at "<none>", ScenName "Untitled". They are edits: the record
  // takes them.
  void SetStartupValues();

  // A close that goes through (the program's own); any other close only
  // hides the window.
  void CloseByProgram();

  // The tab strip: the click on TabLabel(i), and its state.
  void ClickTab(int labelIndex);
  int CurrentTab() const { return strip_.currentTab; }
  const TabStrip& Strip() const { return strip_; }
  const TabPic* Picture() const { return tabPic_; }
  // Every drawing operation applied to the picture so far, in order.
  const std::vector<TabDrawOp>& DrawnOps() const { return drawn_; }

  // The widget of a control (see ControlId); nullptr for an unknown name.
  QWidget* Control(const std::string& id) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(std::span<const std::string> videoList, std::span<const std::string> themeList,
                     std::span<const CountryEntry> countries);
  QWidget* MakeControl(const SettingsControl& control, QWidget* parent);
  void Bind(const SettingsControl& control, QWidget* widget);
  void ApplyTabOps(const std::vector<TabDrawOp>& ops);
  void Edited(bool changed);

  ScenarioSettingsRecord* settings_;
  std::function<void()> onEdited_;
  std::function<void()> onHidden_;
  bool showing_ = false;  // controls are being set from the record
  bool programClose_ = false;

  TabStrip strip_;
  TabPic* tabPic_ = nullptr;
  std::vector<QLabel*> tabLabels_;
  std::vector<QWidget*> pages_;
  std::vector<TabDrawOp> drawn_;
  std::map<std::string, QWidget*> controls_;
  std::vector<std::pair<SettingsField, QWidget*>> bound_;
};

}  // namespace vesk
