// The editor program: the main window, its start-up, and a file named on the
// command line opened as File > Open would.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/file_dialogs.h"
#include "document/game_data.h"
#include "document/session.h"
#include "platform/dialog_seam.h"
#include "platform/editor_dir.h"
#include "platform/message_seam.h"
#include "platform/program_info.h"
#include "platform/progress_seam.h"
#include "shell/commands.h"
#include "shell/document_files.h"
#include "shell/gui/editor_art.h"
#include "shell/gui/main_window.h"
#include "shell/gui/qt_dialog_seam.h"
#include "shell/gui/qt_display_modes.h"
#include "shell/gui/qt_message_seam.h"
#include "shell/gui/surfaces.h"
#include "shell/gui/wait_dlg.h"
#include "shell/report_fatal.h"
#include "view/minimap_image.h"

namespace {

// When VESK_READY_FILE names a file, it is written once the main window has
// started (and the file from the command line is open), for scripts that
// wait for the editor.
void SignalReady() {
  const char* marker = std::getenv("VESK_READY_FILE");
  if (!marker || !*marker) return;
  std::ofstream(marker) << "ready\n";
}

// A failed command's message box; commands that did nothing say nothing.
void Show(const vesk::Ui& ui, const vesk::CommandResult& result) {
  if (result.kind == vesk::CommandResult::Kind::kFailed)
    vesk::ShowMessage(ui, result.message, result.title);
}

constexpr char kUsage[] = "usage: vesk-editor [FILE]\n";
constexpr char kHelp[] =
    "\n"
    "The Red Alert scenario and map editor. Opens FILE, a scenario (*.ini) or a\n"
    "multiplayer map (*.mpr), when given; else starts with an empty map.\n"
    "Qt's own options (one dash: -platform NAME, -style NAME ...) go to Qt.\n"
    "\n"
    "options:\n";

// The editor's own command line, read before Qt is started so that --help and
// --version need no display. Returns the exit status when the program is to
// end at once, -1 to go on.
int CheckArguments(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const vesk::CommonRequest request = vesk::FindCommonRequest(args);
  if (request != vesk::CommonRequest::kNone)
    return vesk::AnswerCommonRequest(
        request, "vesk-editor", std::string(kUsage) + kHelp + vesk::kCommonOptionsHelp, std::cout);
  for (const std::string& a : args)
    if (a.size() > 2 && a.starts_with("--"))
      return vesk::UsageError("vesk-editor", "unknown option " + a, kUsage, std::cerr);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = CheckArguments(argc, argv); status >= 0) return status;
  QApplication app(argc, argv);
  // Qt has taken its own options out of the arguments by now.
  if (QCoreApplication::arguments().size() > 2)
    return vesk::UsageError("vesk-editor", "more than one FILE", kUsage, std::cerr);
  QApplication::setApplicationName(QStringLiteral("vesk-editor"));
  QApplication::setDesktopFileName(QStringLiteral("vesk-editor"));
  QApplication::setWindowIcon(vesk::EditorIcon());

  vesk::QtMessageSeam messages;
  vesk::QtDialogSeam dialogs;
  vesk::QtProgressSeam progress;

  auto game = std::make_unique<vesk::GameData>();
  vesk::Session session;
  session.ui = vesk::Ui{&messages, &dialogs, &progress};
  vesk::Document doc(&game->catalogue);
  vesk::MinimapImage minimap;
  vesk::MinimapPainter painter(doc, *game, minimap);

  std::fprintf(stderr, "vesk-editor: %s\n",
               vesk::DataPackLogLine(vesk::CurrentEditorDirectory()).c_str());
  // Open, Save, Save As and Save Normalized are the window's own (its DocumentFiles), which
  // keep the saved point, the title and the recent files.
  vesk::MainWindow window(doc, *game, session, minimap);
  if (QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  QCoreApplication::processEvents();

  vesk::QtDisplayModes display([] { return vesk::MakeSurface(1, 1).depth(); });
  const vesk::StartupResult started = window.Start(display);
  if (started.outcome == vesk::StartupOutcome::Failed) {
    vesk::ReportFatal(session.ui, started.status);
    return 1;
  }
  if (started.outcome != vesk::StartupOutcome::Ready) return 0;

  const QStringList args = QCoreApplication::arguments();
  if (args.size() > 1) {
    const std::string path = QFileInfo(args.at(1)).absoluteFilePath().toStdString();
    const vesk::CommandResult opened = window.Files().OpenFile(path, &window);
    if (opened.kind == vesk::CommandResult::Kind::kNothing)
      std::fprintf(stderr, "vesk-editor: %s: %s\n", path.c_str(), opened.message.c_str());
    Show(session.ui, opened);
  }
  QTimer::singleShot(0, &window, [] { SignalReady(); });
  return app.exec();
}
