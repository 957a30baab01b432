// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The main window on a screen scaled by 2: the tool bar's images and the window icon are drawn
// from their doubled pixels, never smoothed, so no colour appears that the images and the bar do
// not have. The scale comes from QT_SCALE_FACTOR, 2 unless the test is started with another.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSet>
#include <QToolBar>
#include <QtTest>

#include "app/tform1.h"
#include "tests/common/tempfolder.h"

namespace {

QSet<QRgb> coloursOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qAlpha(rgb.pixel(x, y)) == 255)
                colours.insert(rgb.pixel(x, y));
    return colours;
}

QString named(const QSet<QRgb>& colours) {
    QStringList names;
    for (QRgb c : colours)
        names << QColor(c).name();
    names.sort();
    if (names.size() > 12)
        names = names.mid(0, 12) << QStringLiteral("…");
    return names.join(QLatin1Char(' '));
}

const char* const kImages[] = {"new",    "save", "bold", "settings",
                               "record", "play", "stop", "fudena"};

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void toolBarShowsOnlyTheImagesAndTheBarsOwnColours();
    void windowIconIsDrawnFromItsDoubledPixels_data();
    void windowIconIsDrawnFromItsDoubledPixels();

private:
    QSet<QRgb> m_imageColours;
    testfiles::TempFolder m_dir;
};

void TestHiDpi::initTestCase() {
    QVERIFY2(qApp->devicePixelRatio() > 1.0, "the screen is not scaled");
    QVERIFY2(m_dir.enter(), qPrintable(m_dir.errorString()));
    Q_INIT_RESOURCE(fudena);
    for (const char* name : kImages)
        m_imageColours |= coloursOf(QImage(QStringLiteral(":/images/%1.png").arg(name)));
}

void TestHiDpi::toolBarShowsOnlyTheImagesAndTheBarsOwnColours() {
    TForm1 form(fudena::findAppPaths());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(bar != nullptr);
    const QImage withImages = bar->grab().toImage();
    QVERIFY(withImages.devicePixelRatio() > 1.0);
    // The same bar without its images: what the buttons and the bar show by themselves.
    for (QAction* action : bar->actions())
        action->setIcon(QIcon());
    const QImage bare = bar->grab().toImage();
    const QSet<QRgb> added = coloursOf(withImages) - coloursOf(bare) - m_imageColours;
    QVERIFY2(added.isEmpty(), qPrintable(QStringLiteral("%1 colours that neither the images nor "
                                                        "the bar have, smoothed edges: %2")
                                             .arg(added.size())
                                             .arg(named(added))));
}

void TestHiDpi::windowIconIsDrawnFromItsDoubledPixels_data() {
    QTest::addColumn<int>("logical");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestHiDpi::windowIconIsDrawnFromItsDoubledPixels() {
    QFETCH(int, logical);
    TForm1 form(fudena::findAppPaths());
    const QIcon icon = form.windowIcon();
    const QPixmap drawn = icon.pixmap(QSize(logical, logical), qApp->devicePixelRatio());
    // Qt never enlarges an icon's image: only an image of the screen's size gives every pixel.
    QCOMPARE(drawn.size(), QSize(logical, logical) * qApp->devicePixelRatio());
    const QSet<QRgb> added = coloursOf(drawn.toImage()) - m_imageColours;
    QVERIFY2(
        added.isEmpty(),
        qPrintable(QStringLiteral("%1 smoothed colours: %2").arg(added.size()).arg(named(added))));
}

int main(int argc, char** argv) {
    // The scale comes under a name of our own: Wine hands no QT_ variable to a Windows program.
    const QByteArray scale = qgetenv("FUDENA_TEST_SCALE");
    qputenv("QT_SCALE_FACTOR", scale.isEmpty() ? QByteArray("2") : scale);
    QApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
