// SPDX-License-Identifier: GPL-3.0-or-later
// When the program leaves libdbus to find the session bus and when it tells libdbus that there
// is none, so that no bus is autolaunched: the bus that a session names, the user's bus socket
// in the runtime folder, and every way of having neither.
#include "platform/session_bus.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening socket at `path`, as a bus daemon leaves it; closed when the test ends.
class ListeningSocket {
public:
    explicit ListeningSocket(const QByteArray& path)
        : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 1) != 0)
            qFatal("cannot listen on %s", path.constData());
    }
    ~ListeningSocket() { close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int fd_;
};

enum class Runtime { Unset, Empty, WithBusSocket, WithBusFile };

} // namespace

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void autolaunchForbidden_data();
    void autolaunchForbidden();
};

void SessionBusTest::autolaunchForbidden_data() {
    QTest::addColumn<QByteArray>("given");  // the address in the environment; empty: unset
    QTest::addColumn<int>("runtime");       // a Runtime
    QTest::addColumn<QByteArray>("result"); // the address afterwards; empty: unset
    const QByteArray named = "unix:path=/run/user/1000/bus,guid=0123";
    QTest::newRow("the session names its bus") << named << int(Runtime::Empty) << named;
    QTest::newRow("named and a user bus too") << named << int(Runtime::WithBusSocket) << named;
    QTest::newRow("the user's bus socket")
        << QByteArray() << int(Runtime::WithBusSocket) << QByteArray();
    QTest::newRow("no bus socket")
        << QByteArray() << int(Runtime::Empty) << QByteArray("disabled:");
    QTest::newRow("a plain file where the socket would be")
        << QByteArray() << int(Runtime::WithBusFile) << QByteArray("disabled:");
    QTest::newRow("no runtime folder")
        << QByteArray() << int(Runtime::Unset) << QByteArray("disabled:");
}

void SessionBusTest::autolaunchForbidden() {
    QFETCH(QByteArray, given);
    QFETCH(int, runtime);
    QFETCH(QByteArray, result);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray bus = QFile::encodeName(folder.filePath(QStringLiteral("bus")));
    std::unique_ptr<ListeningSocket> socket;
    if (runtime == int(Runtime::WithBusSocket))
        socket = std::make_unique<ListeningSocket>(bus);
    if (runtime == int(Runtime::WithBusFile)) {
        QFile file(QString::fromLocal8Bit(bus));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (runtime == int(Runtime::Unset))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    if (given.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", given);

    forbidSessionBusAutolaunch();

    QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !result.isEmpty());
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), result);
}

QTEST_GUILESS_MAIN(SessionBusTest)
#include "session_bus_test.moc"
