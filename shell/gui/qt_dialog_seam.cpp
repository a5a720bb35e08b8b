/*
 * Turns a FileDialogRequest into a modal QFileDialog and returns the first chosen path, or nothing
 * when the user cancels.
 */
#include "shell/gui/qt_dialog_seam.h"

#include <QFileDialog>
#include <QStringList>

namespace vesk {

std::optional<std::string> QtDialogSeam::AskFileName(const FileDialogRequest& request) {
  QFileDialog dialog(static_cast<QWidget*>(request.owner));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The request asks for confirmation while Qt's option switches it off, hence the negation.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (!request.initialDirectory.empty())
    dialog.setDirectory(QString::fromStdString(request.initialDirectory));
  QStringList filters;
  for (const std::string& filter : request.filters) filters << QString::fromStdString(filter);
  // With no filters given, the dialog keeps its own default filter.
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.selectedFilter.empty())
    dialog.selectNameFilter(QString::fromStdString(request.selectedFilter));
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (!request.initialFileName.empty())
    dialog.selectFile(QString::fromStdString(request.initialFileName));
  // A cancelled dialog, or an accepted one that selected no file, gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // toStdString gives the path as UTF-8 bytes.
  return chosen.first().toStdString();
}

}  // namespace vesk
