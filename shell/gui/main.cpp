#include <QApplication>

#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "resources/game_resources.h"
#include "resources/terrain.h"
#include "shell/editor_config.h"
#include "shell/gui/main_window.h"
#include "shell/gui/qt_message_seam.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vesk::QtMessageSeam messages;
  vesk::SetMessageSeam(&messages);

  vesk::LoadStatus status = vesk::LoadStartupLists();
  if (status.ok) {
    vesk::LoadEditorConfig();
    status = vesk::LoadStartupGraphics();
  }
  vesk::CloseWaitDlg();
  if (!status.ok) {
    vesk::ReportFatal(status);
    return 1;
  }

  vesk::RefreshTerrainMinimap();
  vesk::MainWindow window;
  window.resize(640, 640);
  window.show();
  return app.exec();
}
