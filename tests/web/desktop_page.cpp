// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The desktop program given the pointer events the browser tests give the page: the real main
// window on the offscreen platform, its drawing area of the page's size, the events read from
// standard input, one a line, in drawing-area coordinates:
//
//     down X Y | move X Y | up X Y | bold
//
// and the page then saved as the save command saves it, at the JPEG quality a page starts with:
//
//     web_desktop_page WIDTH HEIGHT OUT.bmp OUT.jpg
#include <QApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <cstdio>

#include "app/tform1.h"
#include "export/saveformat.h"
#include "platform/core/pagebitmap.h"
#include "settings/settings.h"

namespace {

void send(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

// The action of the window's menu item whose text starts so.
QAction* command(TForm1& form, const QString& text) {
    for (QAction* action : form.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    std::fprintf(stderr, "web_desktop_page: no command %s\n", qPrintable(text));
    std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fputs("usage: web_desktop_page WIDTH HEIGHT OUT.bmp OUT.jpg\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QSize size(QString::fromLocal8Bit(argv[1]).toInt(),
                     QString::fromLocal8Bit(argv[2]).toInt());
    const int quality = fudena::SaveOptions{}.jpegQuality;

    TForm1 form(fudena::findAppPaths());
    Form1 = &form;
    form.setVisible(true);
    QWidget* box = form.paintBox();
    // The window grows or shrinks until the drawing area has the page's size.
    for (int i = 0; i < 3 && box->size() != size; ++i) {
        form.resize(form.size() + size - box->size());
        QCoreApplication::processEvents();
    }
    if (box->size() != size) {
        std::fprintf(stderr, "web_desktop_page: the drawing area is %dx%d\n", box->width(),
                     box->height());
        return 1;
    }

    Qt::MouseButtons held;
    QTextStream in(stdin);
    QString word;
    while (!(in >> word, word.isEmpty())) {
        if (word == QLatin1String("down") || word == QLatin1String("move") ||
            word == QLatin1String("up")) {
            int x = 0, y = 0;
            in >> x >> y;
            const QPoint pointer(x, y);
            if (word == QLatin1String("down")) {
                held = Qt::LeftButton;
                send(box, QEvent::MouseButtonPress, pointer, held);
            } else if (word == QLatin1String("up")) {
                held = Qt::NoButton;
                send(box, QEvent::MouseButtonRelease, pointer, held);
            } else {
                send(box, QEvent::MouseMove, pointer, held);
            }
        } else if (word == QLatin1String("bold")) {
            command(form, QStringLiteral("太字"))->trigger();
        }
        word.clear();
    }
    const QImage& page = form.page()->image();
    fudena::saveImage(page, fudena::kSaveBmp, quality, QString::fromLocal8Bit(argv[3]));
    fudena::saveImage(page, fudena::kSaveJpeg, quality, QString::fromLocal8Bit(argv[4]));
    Form1 = nullptr;
    return 0;
}
