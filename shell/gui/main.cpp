// The editor program: the main window, its start-up, and a file named on the
// command line opened as File > Open would.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "document/save_commands.h"
#include "platform/dialog_seam.h"
#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "shell/gui/main_window.h"
#include "shell/gui/qt_dialog_seam.h"
#include "shell/gui/qt_display_modes.h"
#include "shell/gui/qt_message_seam.h"
#include "shell/gui/surfaces.h"
#include "shell/gui/wait_dlg.h"
#include "shell/open_command.h"

namespace {

// When VESK_READY_FILE names a file, it is written once the main window has
// started (and the file from the command line is open), for scripts that
// wait for the editor.
void SignalReady() {
  const char* marker = std::getenv("VESK_READY_FILE");
  if (!marker || !*marker) return;
  std::ofstream(marker) << "ready\n";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vesk-editor"));
  QApplication::setDesktopFileName(QStringLiteral("vesk-editor"));

  vesk::QtMessageSeam messages;
  vesk::SetMessageSeam(&messages);
  vesk::QtDialogSeam dialogs;
  vesk::SetDialogSeam(&dialogs);
  vesk::QtProgressSeam progress;
  vesk::SetProgressSeam(&progress);

  vesk::MainCommands commands;
  vesk::MainWindow* window = nullptr;
  vesk::OpenViewHooks view;  // the map window attaches here
  commands.open = [&] { vesk::OpenScenarioCommand(static_cast<QWidget*>(window), view); };
  commands.save = [] { vesk::SaveScenario(); };
  commands.saveAs = [&] { vesk::SaveScenarioAs(static_cast<QWidget*>(window)); };

  vesk::MainWindow mainWindow(commands);
  window = &mainWindow;
  if (QScreen* screen = mainWindow.screen()) mainWindow.setGeometry(screen->availableGeometry());
  mainWindow.showMaximized();
  QCoreApplication::processEvents();

  vesk::QtDisplayModes display([] { return vesk::MakeSurface(1, 1).depth(); });
  const vesk::StartupResult started = mainWindow.Start(display);
  if (started.outcome == vesk::StartupOutcome::Failed) {
    vesk::ReportFatal(started.status);
    return 1;
  }
  if (started.outcome != vesk::StartupOutcome::Ready) return 0;

  const QStringList args = QCoreApplication::arguments();
  if (args.size() > 1) {
    const std::string path = QFileInfo(args.at(1)).absoluteFilePath().toStdString();
    if (vesk::OpenScenarioFile(path, view) == vesk::OpenOutcome::NothingToOpen)
      std::fprintf(stderr, "vesk-editor: %s: no such file, or the file is empty\n", path.c_str());
  }
  QTimer::singleShot(0, &mainWindow, [] { SignalReady(); });
  return app.exec();
}
