/*
 * Shows the modal dialogs around sending and turns the operator's entries into settings and result
 * values. The view classes build and refresh their widgets; the GuiSendDialogs methods run them
 * through ModalDialog and, after OK, read the widgets and fill the caller's structure or the
 * per-channel settings. Buttons other than OK and Cancel travel as special result codes through
 * done(), which the calling method maps back. The length, file name and phrase editor dialogs are
 * simple enough to be built inside their functions. Texts cross between code page 850 in the
 * program and QString in the widgets at each boundary.
 */
#include "gui/SendDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TextViewDialog.h"
#include "services/send/GroupList.h"
#include "services/send/Phrases.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"

namespace qv::gui {

namespace {

// Resource texts are code page 850, so they must pass through here or Fmt before a widget gets
// them.
QString Res(int id) {
    return FromCp850(ResString(id));
}
QString Fmt(int id, std::initializer_list<TextArg> args) {
    return FromCp850(FormatRes(id, args));
}

// The box is a child of `d`, which deletes it. The connections go to virtual slots, so a dialog
// that overrides accept() or reject() gets its own version called.
QDialogButtonBox* OkCancel(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// A stored value outside the range appears as the nearest bound: a send rate of 0 shows as 1 with
// the range 1..1000. OK then stores what is shown, so opening and confirming a dialog can change
// such a setting.
QSpinBox* Spin(QWidget* parent, int lo, int hi, int value) {
    auto* s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(std::clamp(value, lo, hi));
    return s;
}

// Template 576.
class SendFileDialog final : public QDialog {
  public:
    // IsBinaryFile only picks the radio button to start with; the operator can switch, and Type()
    // reports the final choice. The order matters: the buttons get their first state before any
    // signal is connected, and Update() runs last because it touches nearly all the widgets made
    // here.
    SendFileDialog(int channel, const SendChoice& choice, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("SendDialog"));
        const bool binary = IsBinaryFile(choice.fileName);
        setWindowTitle(FromCp850(
            FormatRes(kResSendDialogTitle,
                      {ResString(binary ? kResSendBinary : kResSendText), long{channel}})));
        auto* v = new QVBoxLayout(this);
        v->addWidget(new QLabel(
            FromCp850(FormatText("%s (%d %s)", {choice.fileName.c_str(),
                                                static_cast<long>(GetFileSize(choice.fileName)),
                                                ResString(kResPreviewBytes)})),
            this));
        preview = new QPlainTextEdit(this);
        preview->setObjectName(QStringLiteral("Preview"));
        preview->setReadOnly(true);
        preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        v->addWidget(preview);
        text = new QRadioButton(Res(kResSendText), this);
        bin = new QRadioButton(Res(kResSendBinary), this);
        (binary ? bin : text)->setChecked(true);
        goText = new QCheckBox(Res(kResGoTextFrame), this);
        title = new QLineEdit(FromCp850(DefaultGoTextTitle(choice.fileName)), this);
        title->setObjectName(QStringLiteral("GoTextTitle"));
        rate = Spin(this, 1, 1000, Cfg().SendRate[channel]);
        auto* g = new QGridLayout;
        g->addWidget(text, 0, 0);
        g->addWidget(bin, 0, 1);
        g->addWidget(goText, 1, 0);
        g->addWidget(title, 1, 1);
        g->addWidget(new QLabel(Res(kResSendRateLabel), this), 2, 0);
        g->addWidget(rate, 2, 1);
        v->addLayout(g);
        buttons = OkCancel(this);
        v->addWidget(buttons);
        // Must be set before the first Update(), which reads the preview from this path.
        path_ = choice.fileName;
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(text), static_cast<QAbstractButton*>(bin),
              static_cast<QAbstractButton*>(goText)})
            connect(b, &QAbstractButton::toggled, this, [this] { Update(); });
        // Typing in the title can empty or fill it, and the OK button depends on that.
        connect(title, &QLineEdit::textChanged, this, [this] { Update(); });
        Update();
    }
    // Type 4 binary, 3 GoText, 1 text.
    int Type() const {
        // Binary is tested first because the GoText box keeps its tick while binary disables it.
        // With both set the result is still binary.
        return bin->isChecked() ? kTypeBinary : goText->isChecked() ? kTypeGoText : kTypeText;
    }
    QRadioButton *text, *bin;
    QCheckBox* goText;
    QLineEdit* title;
    QSpinBox* rate;
    QPlainTextEdit* preview;
    QDialogButtonBox* buttons;

  private:
    // Brings the dependent widgets in line with the choices. OK is off in one case only: text mode
    // with GoText ticked and an empty title. Switching to binary enables it again, since the title
    // is not used there.
    void Update() {
        const bool binary = bin->isChecked();
        goText->setEnabled(!binary);
        title->setEnabled(!binary && goText->isChecked());
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(binary || !goText->isChecked() || !title->text().isEmpty());
        // Reads the preview only when the mode really changed, as this also runs for each key
        // typed in the title. The start value -1 equals neither 0 nor 1, so the first call always
        // fills the preview.
        if (shownBinary_ != static_cast<int>(binary)) {
            shownBinary_ = binary;
            // Bytes as their glyphs in the binary rows; line ends stay line ends.
            QStringList lines;
            const std::string raw = SendPreview(path_, binary);
            // Cuts the raw text at each line feed and converts the pieces one by one, so that the
            // glyph conversion never sees the line feeds themselves. An empty file gives no pieces
            // at all.
            for (size_t start = 0; start < raw.size();) {
                size_t nl = raw.find('\n', start);
                if (nl == std::string::npos) nl = raw.size();
                const std::string_view line(raw.data() + start, nl - start);
                lines << (binary ? FromCp850Glyphs(line) : FromCp850(line));
                start = nl + 1;
            }
            QString p = lines.join(QLatin1Char('\n'));
            // The loop adds no empty piece after a final line feed: "a\n" yields just "a", and the
            // join would lose the line end without this.
            if (!raw.empty() && raw.back() == '\n') p += QLatin1Char('\n');
            preview->setPlainText(p);
            preview->moveCursor(QTextCursor::Start);
        }
    }
    std::string path_;
    int shownBinary_ = -1;
};

// Template 601.
class ProgressDialogView final : public QDialog {
  public:
    // Live view of one channel's transfer. The rate box is filled once and left alone by the
    // refresh, so a value being typed is not overwritten; ProgressDialog() stores it on OK.
    ProgressDialogView(int channel, QWidget* parent) : QDialog(parent), channel_(channel) {
        setObjectName(QStringLiteral("SendProgress"));
        // Modes from kSendBinary upwards count as binary for the title, which is set once and does
        // not follow a later change.
        const bool binary = Channels().slot[channel].sendMode >= kSendBinary;
        setWindowTitle(Fmt(kResSendProgressTitle, {long{channel}}) + QStringLiteral(" (") +
                       Res(binary ? kResSendBinary : kResSendText) + QStringLiteral(")"));
        auto* v = new QVBoxLayout(this);
        name = new QLabel(this);
        bytes = new QLabel(this);
        elapsed = new QLabel(this);
        rate = Spin(this, 1, 1000, Cfg().SendRate[channel]);
        name->setObjectName(QStringLiteral("FileName"));
        bytes->setObjectName(QStringLiteral("Bytes"));
        elapsed->setObjectName(QStringLiteral("Elapsed"));
        rate->setObjectName(QStringLiteral("Rate"));
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(bytes),
                           static_cast<QWidget*>(elapsed), static_cast<QWidget*>(rate)})
            v->addWidget(w);
        auto* b = OkCancel(this);
        stop = b->addButton(Res(kResSendStop), QDialogButtonBox::ActionRole);
        stop->setObjectName(QStringLiteral("Stop"));
        // Closes the dialog with its own result code and halts nothing here. ProgressDialog()
        // hands the code on to its caller, who has to act on it.
        connect(stop, &QPushButton::clicked, this, [this] { done(kProgressStop); });
        v->addWidget(b);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { Refresh(); });
        // The first tick comes after a full second, hence the direct Refresh() below. The timer is
        // a child of the dialog and ends with it.
        t->start(1000);
        Refresh();
    }
    // Polls the state of the channel, since the transfer can end while the dialog is open. In that
    // case the byte line says so and the time is cleared, but the file name stays as the last one
    // shown.
    void Refresh() {
        SendProgress p;
        const bool running = GetSendProgress(channel_, p);
        stop->setEnabled(SendRunning(channel_));
        if (!running) {
            bytes->setText(Res(kResNoSend));
            elapsed->clear();
            return;
        }
        name->setText(FromCp850(p.fileName));
        // A total of zero would make the percentage divide by zero, so the label is then left
        // alone. With 512 of 2048 bytes done it shows 512 * 100 / 2048 = 25 percent.
        if (p.total > 0)
            bytes->setText(
                Fmt(kResSendProgressBytes, {static_cast<long>(p.done), static_cast<long>(p.total),
                                            static_cast<long>(p.done * 100 / p.total)}));
        // Whole seconds since the start, held at zero should the start lie ahead of the clock
        // reading.
        const long secs =
            static_cast<long>(std::max<int64_t>(Clock().MonotonicMs() - p.startMs, 0) / 1000);
        // After 125 seconds and 5000 bytes this gives 02:05 and 40 cps. In the first second the
        // rate is 0 instead of a division by zero. There is no hour field: 3700 seconds show as
        // 61:40.
        elapsed->setText(FromCp850(
            FormatText("%s: %02d:%02d (%d cps)", {ResString(kResSendElapsed), secs / 60, secs % 60,
                                                  secs ? static_cast<long>(p.done) / secs : 0L})));
    }
    QLabel *name, *bytes, *elapsed;
    QSpinBox* rate;
    QPushButton* stop;

  private:
    int channel_;
};

// Template 979; the file viewer shows up to 1000 bytes of a listed file.
constexpr TextViewLimit kViewLimit{100000, 1000};
// The list widget is the only store of the chosen files: each item keeps its path under
// Qt::UserRole and its size under Qt::UserRole + 1. AddFile() is the one place that fills them,
// while Files() and Update() read them back.
class GroupDialogView final : public QDialog {
  public:
    GroupDialogView(int channel, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("GroupSend"));
        setWindowTitle(
            FromCp850(FormatText("%s %s %s%d", {ResString(kResFileSend), ResString(kResColTo),
                                                ResString(kResChannelPrefix), long{channel}})));
        auto* v = new QVBoxLayout(this);
        const int width = Cfg().GrpSendNamLen;
        std::string heading = ResString(kResFileName);
        // Pads or cuts the heading to the name width that GroupListLine also gets. The max keeps a
        // negative setting from becoming a huge size after the cast.
        heading.resize(static_cast<size_t>(std::max(width, 0)), ' ');
        v->addWidget(new QLabel(FromCp850(heading + ResString(kResSize)), this));
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("Files"));
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Files() returns the rows as they stand, so sorting also changes the order of the files
        // handed to the caller.
        list->setSortingEnabled(Cfg().SortGroupList != 0);
        v->addWidget(list);
        status = new QLabel(this);
        v->addWidget(status);
        auto* row = new QHBoxLayout;
        auto* add = new QPushButton(Res(kResGroupAddTitle), this);
        auto* remove = new QPushButton(Res(kResListRemove), this);
        clear = new QPushButton(Res(kResListClear), this);
        for (QPushButton* b : {add, remove, clear}) row->addWidget(b);
        v->addLayout(row);
        sendList = new QRadioButton(Res(kResGroupSendList), this);
        sendList->setObjectName(QStringLiteral("SendList"));
        stopSend = new QRadioButton(Res(kResGroupStopSend), this);
        sendList->setChecked(true);
        v->addWidget(sendList);
        v->addWidget(stopSend);
        const ChannelSlot& s = Channels().slot[channel];
        // Both actions need hostmode, a link state above 1 and no 7plus or GoText transfer active
        // on the channel. Otherwise the radio buttons are disabled but the list can still be
        // edited. sendList stays checked even then, which is why GroupDialog() tests isEnabled()
        // too.
        const bool may = Channels().flags.HostmodeReady && !s.sevenPlusActive && !s.goTextActive &&
                         s.link.LinkState > 1;
        sendList->setEnabled(may);
        stopSend->setEnabled(may);
        v->addWidget(OkCancel(this));
        connect(add, &QPushButton::clicked, this, [this] {
            for (const QString& f : QFileDialog::getOpenFileNames(this, Res(kResGroupAddTitle)))
                AddFile(ToCp850(f), true);
        });
        connect(remove, &QPushButton::clicked, this, [this] {
            // Deleting an item takes it out of the list. Without a current item the pointer is
            // null and the delete does nothing.
            delete list->currentItem();
            Update();
        });
        connect(clear, &QPushButton::clicked, this, [this] {
            list->clear();
            Update();
        });
        // A double click shows the file; files dropped on the list join it.
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            ShowTextFile(this, Res(kResGroupViewTitle), QString(),
                         ToCp850(item->data(Qt::UserRole).toString()), kViewLimit);
        });
        list->viewport()->setAcceptDrops(true);
        // In a Qt item view the drag events arrive at the viewport, not at the list itself, so the
        // filter has to sit there.
        list->viewport()->installEventFilter(this);
        // Files of the stored list that have vanished are reported one by one while the dialog is
        // still being built.
        for (const std::string& f : ReadGroupList(channel)) AddFile(f, true);
        // AddFile() updates only when it really adds a row, so an empty list needs this call for
        // its status line and Clear button.
        Update();
    }
    // Handles file drags before the list sees them; returning true keeps its own drag handling
    // out. Everything else goes to the base class.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != list->viewport()) return QDialog::eventFilter(watched, e);
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // The enter and move events are both derived from QDropEvent, so one cast serves
                // the two cases.
                auto* d = static_cast<QDropEvent*>(e);
                if (d->mimeData()->hasUrls())
                    d->acceptProposedAction();
                else
                    d->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(e);
                // Links that are not local files are passed over without a message; the others go
                // the same way as files from the chooser.
                for (const QUrl& url : d->mimeData()->urls())
                    if (url.isLocalFile()) AddFile(ToCp850(url.toLocalFile()), true);
                d->acceptProposedAction();
                return true;
            }
            default:
                return QDialog::eventFilter(watched, e);
        }
    }
    // A file that is gone is reported; an empty one is left out.
    void AddFile(const std::string& path, bool report) {
        // A path already listed is skipped, so no file is sent twice. The comparison is by exact
        // text after conversion, so two spellings of the same file count as different.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == FromCp850(path)) return;
        if (!FileExists(path)) {
            if (report) Ui().ErrorBox(path, ResString(kResGroupFileMissing));
            return;
        }
        const long long size = GetFileSize(path);
        if (size <= 0) return;
        auto* item =
            new QListWidgetItem(FromCp850(GroupListLine(path, size, Cfg().GrpSendNamLen)), list);
        // The visible row is formatted for reading and cannot serve as the path, so the path is
        // kept beside it. The size is the one at the time of adding, and the total is built from
        // it.
        item->setData(Qt::UserRole, FromCp850(path));
        item->setData(Qt::UserRole + 1, size);
        Update();
    }
    // The paths in row order, converted back to code page 850 for the sending code.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(ToCp850(list->item(i)->data(Qt::UserRole).toString()));
        return out;
    }
    QListWidget* list;
    QLabel* status;
    QPushButton* clear;
    QRadioButton *sendList, *stopSend;

  private:
    // Has to be called after each change of the list, as no list signal is connected to it. It
    // sums the stored sizes and does not look at the disk again.
    void Update() {
        long long total = 0;
        for (int i = 0; i < list->count(); ++i)
            total += list->item(i)->data(Qt::UserRole + 1).toLongLong();
        status->setText(
            Fmt(kResGroupStatus, {static_cast<long>(list->count()), static_cast<long>(total)}));
        clear->setEnabled(list->count() > 0);
    }
};

// Template 880: ten buttons, each the phrase expanded.
class PhraseSelectView final : public QDialog {
  public:
    PhraseSelectView(int channel, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("PhraseSelect"));
        setWindowTitle(Res(kResPhrasesTitle));
        auto* v = new QVBoxLayout(this);
        for (int i = 0; i < kPhraseCount; ++i) {
            // A missing phrase file is a plain empty button here, not a box.
            const bool exists = FileExists(PhraseFileName(i));
            // The phrase is expanded for this channel, so the button shows what would be sent, up
            // to the limits given here.
            QString t = exists ? FromCp850(ReadPhrase(i, channel, true, 1000)) : QString();
            // Carriage returns become spaces so that a phrase of several lines stays on one button
            // line.
            t.replace(QLatin1Char('\r'), QLatin1Char(' '));
            // The phrase is put in last, so a percent sign with a digit in its text is not taken
            // for a place marker.
            auto* b = new QPushButton(QStringLiteral("%1: %2").arg(i).arg(t.left(80)), this);
            b->setObjectName(QStringLiteral("Phrase%1").arg(i));
            // The offset of 100 keeps phrases 0 and 1 apart from QDialog's Rejected (0) and
            // Accepted (1). PhraseSelection() takes it off again.
            connect(b, &QPushButton::clicked, this, [this, i] { done(100 + i); });
            v->addWidget(b);
        }
        auto* cancel = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        connect(cancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
        v->addWidget(cancel);
    }
};

}  // namespace

// On anything but OK, `choice` and the stored rate stay untouched. `d` is tested again after
// Exec() before its widgets are read.
bool GuiSendDialogs::SendDialog(int channel, SendChoice& choice) {
    ModalDialog<SendFileDialog> d(channel, choice, DialogParent(parent_));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    Cfg().SendRate[channel] = std::max(d->rate->value(), 1);
    choice.type = d->Type();
    choice.goTextTitle = ToCp850(d->title->text());
    return true;
}

// Maps the dialog's result to the three progress codes. Only OK stores the rate; Stop and Cancel
// discard a changed value.
int GuiSendDialogs::ProgressDialog(int channel) {
    ModalDialog<ProgressDialogView> d(channel, DialogParent(parent_));
    const int r = d.Exec();
    if (!d) return kProgressCancel;
    if (r == QDialog::Accepted) {
        Cfg().SendRate[channel] = d->rate->value();
        return kProgressOk;
    }
    return r == kProgressStop ? kProgressStop : kProgressCancel;
}

bool GuiSendDialogs::GroupDialog(int channel, GroupDialogResult& result) {
    ModalDialog<GroupDialogView> d(channel, DialogParent(parent_));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    result.files = d->Files();
    // False covers two cases: the operator chose to stop sending, or the channel did not allow the
    // action. The files are returned in both.
    result.sendList = d->sendList->isEnabled() && d->sendList->isChecked();
    return true;
}

// The button of phrase 3 ends the dialog with 103 and gives 3. Cancel gives 0, which is below 100,
// and so -1.
int GuiSendDialogs::PhraseSelection(int channel) {
    ModalDialog<PhraseSelectView> d(channel, DialogParent(parent_));
    const int r = d.Exec();
    return d && r >= 100 && r < 100 + kPhraseCount ? r - 100 : -1;
}

// Both lengths are written together after OK. A stored packet length of 10 is shown as 20, the
// lower bound of its box, and OK then stores 20.
void GuiSendDialogs::LengthDialog(int channel) {
    ModalDialog<QDialog> d(DialogParent(parent_));
    if (!d) return;
    d->setObjectName(QStringLiteral("LengthDialog"));
    d->setWindowTitle(Fmt(kResLengthTitle, {long{channel}}));
    auto* g = new QGridLayout(d.get());
    QSpinBox* pac = Spin(d.get(), 20, 255, Cfg().PacLen[channel]);
    QSpinBox* line = Spin(d.get(), 60, 132, Cfg().LineLen[channel]);
    g->addWidget(new QLabel(Res(kResPacLenLabel), d.get()), 0, 0);
    g->addWidget(pac, 0, 1);
    g->addWidget(new QLabel(Res(kResLineLenLabel), d.get()), 1, 0);
    g->addWidget(line, 1, 1);
    g->addWidget(OkCancel(d.get()), 2, 0, 1, 2);
    if (d.Exec() != QDialog::Accepted || !d) return;
    // The box ends at 132, so the value fits the 8-bit setting.
    Cfg().LineLen[channel] = static_cast<uint8_t>(line->value());
    Cfg().PacLen[channel] = static_cast<uint16_t>(std::clamp(pac->value(), 10, 255));
}

bool RunFileNameDialog(QWidget* parent, const std::string& title, const std::string& text,
                       std::string& name) {
    ModalDialog<QDialog> d(DialogParent(parent));
    if (!d) return false;
    d->setObjectName(QStringLiteral("FileNameDialog"));
    d->setWindowTitle(FromCp850(title));
    auto* v = new QVBoxLayout(d.get());
    v->addWidget(new QLabel(FromCp850(text), d.get()));
    auto* edit = new QLineEdit(FromCp850(name), d.get());
    v->addWidget(edit);
    QDialogButtonBox* b = OkCancel(d.get());
    v->addWidget(b);
    // Captures the two pointers by value, because the connection keeps its own copy of the lambda.
    auto update = [b, edit] {
        b->button(QDialogButtonBox::Ok)->setEnabled(!edit->text().isEmpty());
    };
    QObject::connect(edit, &QLineEdit::textChanged, d.get(), update);
    // The initial text was set before the signal was connected, so the OK button needs one call by
    // hand. An empty default name therefore starts with OK disabled.
    update();
    if (d.Exec() != QDialog::Accepted || !d) return false;
    name = ToCp850(edit->text());
    return true;
}

// The text reaches the file only through the save button; how the dialog is closed makes no
// difference, so the result of Exec() is not used.
void RunPhraseEditor(QWidget* parent, int channel) {
    ModalDialog<QDialog> d(DialogParent(parent));
    if (!d) return;
    d->setObjectName(QStringLiteral("PhraseEditor"));
    d->setWindowTitle(Res(kResPhrasesTitle));
    auto* v = new QVBoxLayout(d.get());
    QSpinBox* index = Spin(d.get(), 0, kPhraseCount - 1, 0);
    auto* view = new QCheckBox(Res(kResPhraseExpanded), d.get());
    auto* edit = new QPlainTextEdit(d.get());
    auto* save = new QPushButton(Res(kResPhraseSave), d.get());
    for (QWidget* w : {static_cast<QWidget*>(index), static_cast<QWidget*>(view),
                       static_cast<QWidget*>(edit), static_cast<QWidget*>(save)})
        v->addWidget(w);
    // Runs at the start and after each change of the phrase number or the view box. It replaces
    // the editor's text with the phrase from its file, so text not yet saved is gone after such a
    // change.
    auto load = [=] {
        const int i = index->value();
        if (!FileExists(PhraseFileName(i))) {
            edit->clear();
        } else {
            QString t = FromCp850(ReadPhrase(i, channel, view->isChecked(), 1000));
            // Phrases separate lines with carriage returns, while the editor is given line feeds.
            edit->setPlainText(t.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
        edit->setReadOnly(view->isChecked());
        // Saving is off in the expanded view, otherwise the expanded text would replace the raw
        // phrase with its placeholders.
        save->setEnabled(!view->isChecked());
    };
    QObject::connect(index, &QSpinBox::valueChanged, d.get(), load);
    QObject::connect(view, &QCheckBox::toggled, d.get(), load);
    QObject::connect(save, &QPushButton::clicked, d.get(),
                     [=] { WritePhrase(ToCp850(edit->toPlainText()), index->value()); });
    load();
    d.Exec();
}

}  // namespace qv::gui
