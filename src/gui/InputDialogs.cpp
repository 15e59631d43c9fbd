#include "gui/InputDialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/InputLine.h"
#include "display/SessionInput.h"
#include "gui/EngineOps.h"
#include "gui/Text.h"
#include "gui/TextPane.h"
#include "platform/Cp850.h"
#include "services/send/Phrases.h"

namespace qv::gui {

namespace {

std::array<std::string, kMaxSlots>& Histories() {
    static std::array<std::string, kMaxSlots> h;
    return h;
}

QString ByteChar(int byte) {
    return QString(QChar(static_cast<char16_t>(byte)));
}

}  // namespace

bool CheckHostmodeForSend(QWidget*) {
    if (Channels().flags.InHostmode) return true;
    Ui().MessageBox(ResString(kResNoHostmodeCaption), ResString(kResNoHostmodeText), UiButtons::Ok,
                    UiIcon::Warning);
    return false;
}

InputLineDialog::InputLineDialog(int channel, int firstChar, bool echo, bool autoEcho,
                                 QWidget* channelWindow)
    : QDialog(channelWindow), channel_(channel), channelWindow_(channelWindow) {
    result_.echo = echo;  // a cancelled line leaves the kept echo as it was
    // The channel's title may carry its number already ("(2) N0CHT").
    const QString number = QStringLiteral("(%1)").arg(channel);
    const QString title = FromCp850(Channels().slot[channel].windowTitle.view());
    setWindowTitle(title.startsWith(number) ? title : number + QLatin1Char(' ') + title);
    setObjectName(QStringLiteral("InputLine"));
    history_ = new QPlainTextEdit(this);
    history_->setReadOnly(true);
    history_->setObjectName(QStringLiteral("History"));
    field_ = new QPlainTextEdit(this);
    field_->setObjectName(QStringLiteral("Field"));
    field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The scroll bar counts in the field's width, so the wrap column does not
    // move when it comes and goes.
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    echo_ = new QCheckBox(ResText(kResLineEcho), this);
    echo_->setChecked(echo);
    echo_->setEnabled(!autoEcho);
    if (autoEcho) {
        // The echo follows the station while the line is open.
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { echo_->setChecked(EchoDefault(channel_)); });
        t->start(500);
    }
    status_ = new QLabel(QStringLiteral("*"), this);
    columns_ = new QLabel(this);
    columns_->setObjectName(QStringLiteral("Columns"));
    auto* send = new QPushButton(ResText(kResLineSend), this);
    auto* cancel = new QPushButton(ResText(kResLineCancel), this);
    send->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(send, &QPushButton::clicked, this, &InputLineDialog::Send);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    if (Cfg().TxIHistory)
        v->addWidget(history_, 1);
    else
        history_->hide();
    v->addWidget(field_, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(echo_);
    row->addWidget(status_, 1);
    row->addWidget(columns_);
    row->addWidget(send);
    row->addWidget(cancel);
    v->addLayout(row);

    if (channelWindow_) {
        // The font of the channel's text, not of the frame around it.
        auto* pane = channelWindow_->findChild<TextPane*>();
        // Spaced to whole cells, so that the field holds the columns it counts.
        QFont f = pane ? pane->CellFont() : channelWindow_->font();
        field_->setFont(f);
        history_->setFont(f);
    }
    field_->installEventFilter(this);
    // Button 2 over the history takes its selection (the mouse goes to the
    // viewport); its own menu would swallow the release.
    history_->setContextMenuPolicy(Qt::NoContextMenu);
    history_->viewport()->installEventFilter(this);
    history_->setPlainText(
        FromCp850(Histories()[channel]).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    history_->verticalScrollBar()->setValue(history_->verticalScrollBar()->maximum());
    if (firstChar != 13 && firstChar > 0)
        Insert(ByteChar(static_cast<int>(Cp850ToUnicode(static_cast<unsigned char>(firstChar)))));
    connect(field_, &QPlainTextEdit::textChanged, this, &InputLineDialog::Changed);
    Layout(true);
    Changed();
    field_->setFocus();
}

void InputLineDialog::Insert(const QString& s) {
    field_->insertPlainText(s);
}

std::vector<std::string> InputLineDialog::DisplayedLines() const {
    std::vector<std::string> out;
    for (QTextBlock b = field_->document()->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        QTextLayout* l = b.layout();
        if (!l || l->lineCount() <= 1) {
            out.push_back(ToCp850(t));
            continue;
        }
        for (int i = 0; i < l->lineCount(); ++i) {
            QTextLine line = l->lineAt(i);
            out.push_back(ToCp850(t.mid(line.textStart(), line.textLength())));
        }
    }
    return out;
}

void InputLineDialog::Changed() {
    // The field holds at most 1000 characters: what goes beyond is the end
    // of the last typing or pasting, just before the cursor.
    const qsizetype excess = field_->toPlainText().size() - static_cast<qsizetype>(kInputLimit);
    if (excess > 0) {
        QTextCursor c = field_->textCursor();
        c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(excess));
        c.removeSelectedText();  // changes the text again, within the limit
        return;
    }
    const int lines = static_cast<int>(DisplayedLines().size());
    const bool grown = lines != lastLines_;
    lastLines_ = lines;  // the layout sizes the field by it
    if (Cfg().TxIAutoResize && grown) Layout(false);
    status_->setText(QString::fromStdString(
        InputStatusText(channel_, false, static_cast<size_t>(field_->toPlainText().size()))));
}

int InputLineDialog::FieldMargins() const {
    return 2 * field_->frameWidth() + 2 * static_cast<int>(field_->document()->documentMargin()) +
           1;
}

void InputLineDialog::ShowColumns() {
    // "[%d]": the columns that fit a line of the field, less one.
    const int cw = std::max(1, QFontMetrics(field_->font()).horizontalAdvance(QLatin1Char('M')));
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    columns_->setText(
        QStringLiteral("[%1]").arg(std::max(0, (field_->width() - sb - FieldMargins()) / cw - 1)));
}

void InputLineDialog::Layout(bool initial) {
    const Settings& s = Cfg();
    QFontMetrics fm(field_->font());
    const int lh = fm.lineSpacing(), cw = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    const int lines = std::clamp(lastLines_, 1, 10);
    int fieldH = std::max(lh * (lines + 1), 2 * lh) + 2 * field_->frameWidth();
    field_->setFixedHeight(fieldH);
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (s.TxIMax80Columns) {
        // Columns of text besides the frame and the document margins; the
        // history pane is as wide as the field it feeds.
        field_->setMaximumWidth((s.TxIMaxColAnz + 1) * cw + sb + FieldMargins());
        history_->setMaximumWidth(field_->maximumWidth());
    }
    ShowColumns();
    if (initial && channelWindow_) {
        QRect w = channelWindow_->frameGeometry();
        int h = s.TxIHistory ? std::max(w.height() / 3, 120) : fieldH + 48;
        resize(std::max(200, w.width() - 2 * 4 - sb), h);
        // Just below the channel's title bar, whatever height the desktop gives it.
        move(w.x() + 4, channelWindow_->geometry().y());
    }
}

bool InputLineDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == field_ && e->type() == QEvent::Resize) ShowColumns();
    if (o == history_->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        const QString sel = history_->textCursor().selectedText();
        if (HistoryTakeFits(static_cast<size_t>(sel.size()))) {
            field_->clear();
            Insert(QString(sel).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        }
        return true;
    }
    if (o != field_ || e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (NoteKeyActivity()) Bus().Post(WindowId{WinRole::Control, 0}, kMsgRedrawControl, 0, 0);
    InputKey key;
    key.ctrl = k->modifiers() & Qt::ControlModifier;
    key.alt = k->modifiers() & Qt::AltModifier;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        key.key = kKeyReturn;
    } else if (k->key() == Qt::Key_Backspace) {
        key.key = kKeyBackspace;
    } else if ((k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) ||
               (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)) {
        key.key = k->key();
    }
    InputKeyResult r = MapInputKey(key, Cfg().TxIEnterExit != 0);
    switch (r.action) {
        case InputKeyAction::InsertChar:
            Insert(ByteChar(r.value));
            return true;
        case InputKeyAction::Send:
            Send();
            return true;
        case InputKeyAction::InsertPhrase: {
            // Formatted for the channel, unless the field would then hold
            // 1000 characters or more.
            QString phrase = FromCp850(ReadPhrase(r.value, channel_, true, 1000));
            phrase.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (field_->toPlainText().size() + phrase.size() < 1000) Insert(phrase);
            return true;
        }
        case InputKeyAction::PassToControl:
            Bus().Post(WindowId{WinRole::Control, 0}, 0x0020, r.value, 0);
            return true;
        case InputKeyAction::None:
            break;
    }
    return QDialog::eventFilter(o, e);
}

void InputLineDialog::Send() {
    if (!CheckHostmodeForSend(this)) return;
    result_.text = BuildInputResult(DisplayedLines());
    result_.echo = echo_->isChecked();
    AppendInputHistory(Histories()[channel_], result_.text);
    accept();
}

CommandLineDialog::CommandLineDialog(int channel, bool echo, QWidget* parent)
    : QDialog(parent), channel_(channel) {
    result_.echo = echo;  // a cancelled line leaves the kept echo as it was
    setWindowTitle(
        ResText(kResCommandLineTitle).replace(QStringLiteral("%d"), QString::number(channel)));
    setObjectName(QStringLiteral("CommandLine"));
    TheCommandHistory().ClearWorking();
    entry_ = new QComboBox(this);
    entry_->setEditable(true);
    entry_->setInsertPolicy(QComboBox::NoInsert);
    entry_->lineEdit()->setMaxLength(100);
    for (const std::string& c : TheCommandHistory().List()) entry_->addItem(FromCp850(c));
    entry_->setCurrentIndex(-1);
    entry_->setEditText(QString());
    entry_->setMinimumWidth(360);
    echo_ = new QCheckBox(ResText(kResLineEcho), this);
    echo_->setChecked(echo);
    status_ = new QLabel(this);
    auto* send = new QPushButton(ResText(kResLineSend), this);
    auto* cancel = new QPushButton(ResText(kResLineCancel), this);
    // Return reaches Send through the default button only, so a command
    // is sent and remembered once.
    send->setDefault(true);
    connect(send, &QPushButton::clicked, this, &CommandLineDialog::Send);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(entry_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        status_->setText(
            QString::fromStdString(InputStatusText(channel_, true, static_cast<size_t>(t.size()))));
    });
    auto* v = new QVBoxLayout(this);
    v->addWidget(entry_);
    auto* row = new QHBoxLayout;
    row->addWidget(echo_);
    row->addWidget(status_, 1);
    row->addWidget(send);
    row->addWidget(cancel);
    v->addLayout(row);
    status_->setText(QString::fromStdString(InputStatusText(channel_, true, 0)));
    entry_->setFocus();
}

void CommandLineDialog::Send() {
    if (!CheckHostmodeForSend(this)) return;
    result_.text = ToCp850(entry_->currentText());
    result_.echo = echo_->isChecked();
    TheCommandHistory().Push(result_.text);
    accept();
}

}  // namespace qv::gui
