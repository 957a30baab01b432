#include "platform/widgets/sessionend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <cstdio>
#include <new>

#include "platform/core/platformerror.h"
#include "platform/widgets/errorreport.h"

namespace fudena {
namespace {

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
    watchSignals();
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

}  // namespace fudena
