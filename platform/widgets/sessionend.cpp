#include "platform/widgets/sessionend.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <new>

#include "platform/core/platformerror.h"
#include "platform/widgets/errorreport.h"

namespace fudena {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The handler only writes a byte into this pipe; the event loop reads it.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];

extern "C" void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const PlatformError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが不足しています");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました");
    }
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> closeQuery, QObject* parent)
    : QObject(parent), m_closeQuery(std::move(closeQuery)) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { runCloseQuery(); });
    }
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // one watcher per process; without a pipe the signals keep their default
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { signalled(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

SessionEnd::~SessionEnd() {
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool SessionEnd::runCloseQuery() {
    try {
        m_closeQuery();
        return true;
    } catch (...) {
        const QString text = applicationTitle(QCoreApplication::applicationFilePath()) +
                             QStringLiteral(": ") +
                             errorBoxText(messageOf(std::current_exception())) + QLatin1Char('\n');
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return false;
    }
}

void SessionEnd::signalled() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // A second signal while the first is being handled adds nothing.
    if (m_ending)
        return;
    m_ending = true;
    runCloseQuery();
    // Every loop ends, a modal dialog's included: the session is going away.
    QCoreApplication::exit(0);
}

}  // namespace fudena
