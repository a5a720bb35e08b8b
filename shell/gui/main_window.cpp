#include "shell/gui/main_window.h"

#include <QLabel>

#include "shell/shell_info.h"

namespace vesk {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromStdString(MainCaption()));
  auto* label = new QLabel(tr("The map window is not built yet."), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(800, 600);
}

}  // namespace vesk
