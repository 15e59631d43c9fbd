// The file viewer: a read-only text of a file (at most a number of lines or
// bytes), with a heading line over it. Not modal; closes itself away.
#pragma once
#include <QString>
#include <string>

class QDialog;
class QWidget;

namespace qv::gui {

struct TextViewLimit {
    int lines = 1000;
    long bytes = 0;  // 0: no byte limit
};

// False (and no window) when the file cannot be read.
QDialog* ShowTextFile(QWidget* parent, const QString& title, const QString& heading,
                      const std::string& path, TextViewLimit limit = {});

}  // namespace qv::gui
