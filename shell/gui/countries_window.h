#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "shell/settings_controls.h"
#include "view/tab_strip.h"

class QLabel;

namespace vesk {

class BasePage;
class HousesPage;
class MapBoundsPage;
class WaypointsPage;
class ScriptTabs;
class TabPic;

// The scenario settings window ("Scenario Settings"): ten pages chosen with
// a drawn tab strip, each bound control showing one field of a document's
// scenario settings record. An edit changes the record at once through the
// undoable settings edits (shell/settings_edit.h: typing in one field is one
// step until another field is edited) and then calls onEdited. The window
// follows the document: when its settings change (an undo or redo) or its
// content is replaced (Open, New) the controls show the record again. The
// window holds no copy of the record.
//
// Undo and redo keys pressed in a text control go to the Edit menu (the
// document's history), not to the control's own typing history.
//
// Every control carries its name as object name ("ScenName", "Videos(2)",
// "Basic(8)", "TabLabel(0)", "Picture1(6)").
class Countries : public QWidget {
  Q_OBJECT
 public:
  // doc: the document whose settings the controls show and edit (may be
  // null: nothing is shown or edited until SetDocument); it must outlive
  // the window or be unbound first. videoList and themeList: the
  // movie and theme lists with entry 0 unused, read once here. countries:
  // the country table in index order. onEdited: called after every edit
  // that changed the record.
  Countries(Document* doc, std::span<const std::string> videoList,
            std::span<const std::string> themeList, std::span<const CountryEntry> countries,
            std::function<void()> onEdited = {}, QWidget* parent = nullptr);
  ~Countries() override;

  // Re-reads every bound control from the record; a text control whose text
  // changes shows it from its beginning. (A settings change the document
  // tells of, an undo or redo, puts the caret after the changed part.)
  void ShowSettings();
  // Binds the window to another document (or none) and shows it.
  void SetDocument(Document* doc);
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
  // The "Triggers" and "Teamtypes" pages' lists and editors.
  ScriptTabs* Scripts() const { return scripts_; }
  // The "Countries", "Base" and "WP/CT" pages.
  HousesPage* Houses() const { return houses_; }
  BasePage* Base() const { return base_; }
  WaypointsPage* Waypoints() const { return waypoints_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(std::span<const std::string> videoList, std::span<const std::string> themeList,
                     std::span<const CountryEntry> countries);
  QWidget* MakeControl(const SettingsControl& control, QWidget* parent);
  void Bind(const SettingsControl& control, QWidget* widget);
  void ApplyTabOps(const std::vector<TabDrawOp>& ops);
  // Makes one edit of the user's through the document (nothing while the
  // record is being shown or without a document), then tells onEdited when
  // it changed the record.
  void Edit(const std::function<bool(Document&)>& edit);
  void OnChange(const DocumentChange& change);
  void Show(bool caretAtChange);

  Document* doc_ = nullptr;
  int subscription_ = 0;
  bool editing_ = false;  // an edit of this window is being made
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
  MapBoundsPage* mapBounds_ = nullptr;  // the "Map" page's content
  std::vector<std::pair<SettingsField, QWidget*>> bound_;
  ScriptTabs* scripts_ = nullptr;
  HousesPage* houses_ = nullptr;
  BasePage* base_ = nullptr;
  WaypointsPage* waypoints_ = nullptr;
};

}  // namespace vesk
