/*
 * Reads the beginning of a file and shows it in a window that deletes itself on closing, so a
 * returned pointer is good only until then. The file is opened first: a failure returns null
 * before any widget exists.
 */
#include "gui/TextViewDialog.h"

#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <fstream>

#include "gui/Text.h"

namespace qv::gui {

QDialog* ShowTextFile(QWidget* parent, const QString& title, const QString& heading,
                      const std::string& path, TextViewLimit limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string text, line;
    for (int n = 0; n < limit.lines && std::getline(in, line); ++n) {
        // The binary stream keeps the CR of a CR LF, which FromCp850 would turn into a second line
        // break.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\n";
        // With a limit of 100, 98 bytes and a line of 10 make 109, cut back to 100.
        if (limit.bytes > 0 && static_cast<long>(text.size()) >= limit.bytes) {
            text.resize(static_cast<size_t>(limit.bytes));
            break;
        }
    }
    auto* view = new QDialog(parent);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(title);
    auto* layout = new QVBoxLayout(view);
    if (!heading.isEmpty()) layout->addWidget(new QLabel(heading, view));
    auto* edit = new QPlainTextEdit(FromCp850(text), view);
    edit->setObjectName(QStringLiteral("Text"));
    edit->setReadOnly(true);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(edit);
    view->resize(600, 400);
    view->show();
    return view;
}

}  // namespace qv::gui
