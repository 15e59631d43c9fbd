// The input line (text for the connected station) and the command line (a
// hostmode command for the TNC), opened from a session window or the
// monitor pane when a key is typed. Both are modal; the caller sends what
// they return.
#pragma once
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QCheckBox;
class QLabel;
class QComboBox;

namespace qv::gui {

struct InputResult {
    std::string text;  // cp850; lines joined by CR
    bool echo = false;
};

class InputLineDialog final : public QDialog {
  public:
    // firstChar: the key that opened it (13 Return inserts nothing).
    InputLineDialog(int channel, int firstChar, bool echo, bool autoEcho, QWidget* channelWindow);
    InputResult Result() const { return result_; }
    QPlainTextEdit* Field() const { return field_; }
    void Send();
    // The displayed lines of the field, soft wraps included.
    std::vector<std::string> DisplayedLines() const;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Changed();
    void Layout(bool initial);
    int FieldMargins() const;
    void ShowColumns();
    void Insert(const QString& s);

    int channel_;
    QWidget* channelWindow_;
    QPlainTextEdit* field_;
    QPlainTextEdit* history_;
    QCheckBox* echo_;
    QLabel* status_;
    QLabel* columns_;
    int lastLines_ = 0;
    InputResult result_;
};

class CommandLineDialog final : public QDialog {
  public:
    CommandLineDialog(int channel, bool echo, QWidget* parent);
    InputResult Result() const { return result_; }
    QComboBox* Entry() const { return entry_; }
    void Send();

  private:
    int channel_;
    QComboBox* entry_;
    QCheckBox* echo_;
    QLabel* status_;
    InputResult result_;
};

// Whether a hostmode is on; else the box (kResNoHostmodeCaption, kResNoHostmodeText) and false.
bool CheckHostmodeForSend(QWidget* parent);

}  // namespace qv::gui
