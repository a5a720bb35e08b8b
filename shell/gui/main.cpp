#include <QApplication>

#include <cstdio>
#include <memory>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "platform/editor_dir.h"
#include "platform/message_seam.h"
#include "shell/commands.h"
#include "shell/gui/main_window.h"
#include "shell/gui/qt_message_seam.h"
#include "shell/report_fatal.h"
#include "view/minimap_image.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vesk::QtMessageSeam messages;
  vesk::SetMessageSeam(&messages);

  auto game = std::make_unique<vesk::GameData>();
  vesk::Session session;
  vesk::Document doc(&game->catalogue);
  vesk::MinimapImage minimap;
  vesk::MinimapPainter painter(doc, *game, minimap);

  std::fprintf(stderr, "vesk-editor: %s\n",
               vesk::DataPackLogLine(vesk::CurrentEditorDirectory()).c_str());
  vesk::LoadStatus status = vesk::StartupLoad(*game, session, doc);
  if (!status.ok) {
    vesk::ReportFatal(status);
    return 1;
  }

  vesk::MainWindow window(doc, *game, minimap);
  window.resize(640, 640);
  window.show();
  return app.exec();
}
