// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// A bare Qt main window with the same menu bar and tool bar as the program, and nothing else:
// the yardstick for the program's start-up time and memory (bench/startup.sh).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    const QList<QPair<QString, QStringList>> menus = {
        {"ファイル(&F)", {"新規作成(&N)", "保存(&S)...", "-", "終了(&X)"}},
        {"録画(&C)", {"録画(&R)", "再生(&P)", "停止(&H)"}},
        {"オプション(&O)", {"太字(&B)", "-", "設定(&P)..."}},
        {"ヘルプ(&H)", {"&Readme", "-", "バージョン情報(&A)..."}},
    };
    for (const auto& [title, items] : menus) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (const QString& item : items) {
            if (item == "-") {
                menu->addSeparator();
            } else {
                menu->addAction(item);
            }
        }
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("tools"));
    bar->setIconSize(QSize(16, 16));
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_FileIcon,          QStyle::SP_DialogSaveButton,
        QStyle::SP_DialogApplyButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_MediaPlay,         QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaStop};
    for (QStyle::StandardPixmap icon : icons)
        bar->addAction(window.style()->standardIcon(icon), "");
    window.setCentralWidget(new QWidget);
    window.setGeometry(100, 20, 400, 500);
    window.show();
    return QApplication::exec();
}
