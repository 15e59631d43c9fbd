// kissterm: a minimal Qt KISS terminal. A window with the frames heard and an
// input line; a TCP KISS client (Dire Wolf's KISS port) that decodes the KISS
// frames and their AX.25 addresses into the view and sends each input line
// as a UI frame to CQ. It is the measuring pair of the idle figures: what a
// plain event-driven Qt terminal costs while nothing is heard.
//   kissterm HOST PORT [MYCALL]
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

constexpr char kFend = '\xC0', kFesc = '\xDB', kTfend = '\xDC', kTfesc = '\xDD';

// One AX.25 address field: six shifted characters and the SSID byte.
QString Address(const QByteArray& f, int at) {
    QString call;
    for (int i = 0; i < 6; ++i) {
        const char c = static_cast<char>((static_cast<unsigned char>(f[at + i]) >> 1) & 0x7F);
        if (c != ' ') call += QChar(c);
    }
    const int ssid = (static_cast<unsigned char>(f[at + 6]) >> 1) & 0x0F;
    return ssid ? call + QStringLiteral("-%1").arg(ssid) : call;
}

QByteArray EncodeAddress(const QString& text, bool last) {
    const QStringList parts = text.toUpper().split(QLatin1Char('-'));
    QByteArray call = parts[0].toLatin1().left(6).leftJustified(6, ' ');
    QByteArray out;
    for (char c : call) out += static_cast<char>(c << 1);
    const int ssid = parts.size() > 1 ? parts[1].toInt() & 0x0F : 0;
    out += static_cast<char>(0x60 | (ssid << 1) | (last ? 1 : 0));
    return out;
}

// "FROM>TO,DIGI: text" for one AX.25 frame; empty for one too short to be a frame.
QString Describe(const QByteArray& f) {
    if (f.size() < 16) return {};
    QString head = Address(f, 7) + QLatin1Char('>') + Address(f, 0);
    int at = 14;
    while (!(static_cast<unsigned char>(f[at - 1]) & 1) && at + 7 <= f.size()) {
        head += QLatin1Char(',') + Address(f, at);
        at += 7;
    }
    const bool ui = at + 2 <= f.size() && (static_cast<unsigned char>(f[at]) & 0xEF) == 0x03;
    const QByteArray info = ui ? f.mid(at + 2) : QByteArray();
    return head + QStringLiteral(": ") + QString::fromLatin1(info).trimmed();
}

class KissTerm : public QWidget {
  public:
    KissTerm(QString host, quint16 port, QString myCall)
        : host_(std::move(host)), port_(port), myCall_(std::move(myCall)) {
        setWindowTitle(QStringLiteral("kissterm %1").arg(myCall_));
        auto* layout = new QVBoxLayout(this);
        view_ = new QPlainTextEdit(this);
        view_->setReadOnly(true);
        view_->setMaximumBlockCount(10000);
        input_ = new QLineEdit(this);
        layout->addWidget(view_);
        layout->addWidget(input_);
        connect(input_, &QLineEdit::returnPressed, this, [this] { Send(); });
        connect(&socket_, &QTcpSocket::readyRead, this, [this] { Read(); });
        connect(&socket_, &QTcpSocket::connected, this,
                [this] { Show(QStringLiteral("*** connected to %1:%2").arg(host_).arg(port_)); });
        connect(&socket_, &QTcpSocket::disconnected, this, [this] { Retry(); });
        connect(&socket_, &QTcpSocket::errorOccurred, this, [this] { Retry(); });
        retry_.setSingleShot(true);  // runs only while the modem is away
        connect(&retry_, &QTimer::timeout, this, [this] { socket_.connectToHost(host_, port_); });
        socket_.connectToHost(host_, port_);
    }

  private:
    // In the view, and on stdout for a log of what was heard.
    void Show(const QString& line) {
        view_->appendPlainText(line);
        std::printf("%s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    }

    void Retry() {
        if (!retry_.isActive()) retry_.start(2000);
    }

    void Read() {
        for (char c : socket_.readAll()) {
            if (c == kFend) {
                // The first byte is the port and command: 0 carries a data frame.
                if (frame_.size() > 1 && (frame_[0] & 0x0F) == 0) {
                    const QString line = Describe(frame_.mid(1));
                    if (!line.isEmpty()) Show(line);
                }
                frame_.clear();
                escaped_ = false;
            } else if (escaped_) {
                frame_ += c == kTfend ? kFend : c == kTfesc ? kFesc : c;
                escaped_ = false;
            } else if (c == kFesc) {
                escaped_ = true;
            } else if (frame_.size() < 4096) {
                frame_ += c;
            }
        }
    }

    void Send() {
        const QByteArray text = input_->text().toLatin1();
        input_->clear();
        if (socket_.state() != QAbstractSocket::ConnectedState) return;
        QByteArray ax = EncodeAddress(QStringLiteral("CQ"), false) + EncodeAddress(myCall_, true);
        ax += '\x03';
        ax += '\xF0';
        ax += text;
        QByteArray kiss(1, kFend);
        kiss += '\0';
        for (char c : ax) {
            if (c == kFend)
                kiss += QByteArray{kFesc, kTfend};
            else if (c == kFesc)
                kiss += QByteArray{kFesc, kTfesc};
            else
                kiss += c;
        }
        kiss += kFend;
        socket_.write(kiss);
        Show(myCall_ + QStringLiteral(">CQ: ") + QString::fromLatin1(text));
    }

    QString host_;
    quint16 port_;
    QString myCall_;
    QPlainTextEdit* view_ = nullptr;
    QLineEdit* input_ = nullptr;
    QTcpSocket socket_;
    QTimer retry_;
    QByteArray frame_;
    bool escaped_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kissterm HOST PORT [MYCALL]\n");
        return 2;
    }
    KissTerm w(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toUShort(),
               argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("N0KISS"));
    w.resize(640, 400);
    w.show();
    return app.exec();
}
