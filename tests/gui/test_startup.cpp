// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// What main() sets up before the application object exists: the signals that end a session,
// caught before anything at start-up can wait on the user, and the Japanese formats of Qt's own
// dialogs. Each signal case runs in a child process of this program that starts as main() does.
#ifndef _WIN32
#include <unistd.h>
#endif
#include <QApplication>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "app/qttranslations.h"
#include "platform/widgets/sessionend.h"

namespace {

constexpr char kChildVariable[] = "FUDENA_STARTUP_CHILD";

#ifndef _WIN32

// A program that meets the signal at the worst moment of start-up: before its application object
// exists, and then shows an error box, as the window does when it cannot be made.
int signalledChild(int argc, char** argv, int signal) {
    fudena::SessionEnd::catchSignals();
    ::raise(signal);
    QApplication application(argc, argv);
    const fudena::SessionEnd sessionEnd([] { std::puts("close query"); });
    QMessageBox box(QMessageBox::Critical, QStringLiteral("fudena"), QStringLiteral("start-up"),
                    QMessageBox::Ok);
    box.exec();
    std::printf("ending %d\n", int(sessionEnd.ending()));
    return 0;
}

// A write into a pipe nobody reads.
int brokenPipeChild() {
    fudena::SessionEnd::catchSignals();
    int fds[2];
    if (::pipe(fds) != 0)
        return 3;
    ::close(fds[0]);
    const ssize_t written = ::write(fds[1], "x", 1);
    std::printf("%s\n", written < 0 && errno == EPIPE ? "EPIPE" : "no error");
    std::fflush(stdout);
    // A program started from here gets the default again: the shell ends by the signal.
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("kill -PIPE $$; echo survived")});
    shell.waitForFinished();
    std::printf("%s\n", shell.exitStatus() == QProcess::CrashExit ? "child ended by SIGPIPE"
                                                                  : "child survived SIGPIPE");
    return 0;
}

#endif

struct Child {
    int status;
    QProcess::ExitStatus exit;
    QByteArray out;
};

Child runChild(const QString& what) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildVariable), what);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
    }
    return {child.exitCode(), child.exitStatus(), child.readAllStandardOutput()};
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void aSignalAtStartUpRunsTheCloseQueryAndEndsTheBox_data();
    void aSignalAtStartUpRunsTheCloseQueryAndEndsTheBox();
    void aBrokenPipeIsAnOrdinaryWriteError();
    void qtsDialogsFormatDatesAndNumbersTheJapaneseWay();
};

// Windows has no such signals: its session ends through the session manager alone.
#ifdef _WIN32
#define SKIP_WITHOUT_POSIX_SIGNALS() QSKIP("POSIX signals only; Windows sends none")
#else
#define SKIP_WITHOUT_POSIX_SIGNALS()
#endif

void TestStartup::aSignalAtStartUpRunsTheCloseQueryAndEndsTheBox_data() {
    QTest::addColumn<int>("signal");
#ifndef _WIN32
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
#else
    QTest::newRow("none") << 0;
#endif
}

void TestStartup::aSignalAtStartUpRunsTheCloseQueryAndEndsTheBox() {
    SKIP_WITHOUT_POSIX_SIGNALS();
    QFETCH(int, signal);
    const Child child = runChild(QString::number(signal));
    QCOMPARE(child.exit, QProcess::NormalExit);
    QCOMPARE(child.status, 0);
    QCOMPARE(child.out, QByteArray("close query\nending 1\n"));
}

void TestStartup::aBrokenPipeIsAnOrdinaryWriteError() {
    SKIP_WITHOUT_POSIX_SIGNALS();
    const Child child = runChild(QStringLiteral("pipe"));
    QCOMPARE(child.exit, QProcess::NormalExit);
    QCOMPARE(child.out, QByteArray("EPIPE\nchild ended by SIGPIPE\n"));
}

void TestStartup::qtsDialogsFormatDatesAndNumbersTheJapaneseWay() {
    // main() below starts this test in the C locale, as LANG=C does.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("字.bmp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    // The file dialog's list: its date column.
    QFileSystemModel model;
    model.setRootPath(dir.path());
    QModelIndex index;
    QTRY_VERIFY((index = model.index(file.fileName())).isValid() &&
                !model.data(index.siblingAtColumn(3)).toString().isEmpty());
    const QString date = model.data(index.siblingAtColumn(3)).toString();
#ifndef _WIN32
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} ")).match(date).hasMatch(),
             qPrintable(date));
#else
    // Windows: the dates follow the user's own regional format, as in Windows' own dialogs.
    QVERIFY(!date.isEmpty());
#endif
    QCOMPARE(QLocale().toString(1234567), QStringLiteral("1,234,567"));
    // The programs Fudena starts see the user's own locale.
    QCOMPARE(qgetenv("LC_ALL"), QByteArray("C"));
}

int main(int argc, char** argv) {
#ifndef _WIN32
    const QByteArray child = qgetenv(kChildVariable);
    if (child == "pipe")
        return brokenPipeChild();
    if (!child.isEmpty())
        return signalledChild(argc, argv, child.toInt());
#endif

    qputenv("LC_ALL", "C");
    fudena::JapaneseFormats formats;
    QApplication application(argc, argv);
    formats.restoreEnvironment();
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
