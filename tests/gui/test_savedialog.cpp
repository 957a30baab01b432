// The save dialog keeps the typed name, whatever file-type entry the user switches to.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/widgets/tsavedialog.h"

class TestSaveDialog : public QObject {
    Q_OBJECT

private slots:
    void switchingTheEntryKeepsTheTypedName_data();
    void switchingTheEntryKeepsTheTypedName();
};

void TestSaveDialog::switchingTheEntryKeepsTheTypedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    // The entries begin with "*.BMP" and "*.*": Qt would write "pic.*" and "pic.BMP". (The
    // opened list is picked from on the real server: offscreen popups close by themselves.)
    QTest::newRow("down key to all files") << "pic.bmp"
                                           << "down";
    QTest::newRow("down key, then up again") << "pic.jpg"
                                             << "down up";
    QTest::newRow("a name with two dots") << "a.b.png"
                                          << "down";
}

void TestSaveDialog::switchingTheEntryKeepsTheTypedName() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QTemporaryDir dir;
    fudena::TSaveDialog saveDialog;
    saveDialog.setFilter(
        QStringLiteral("ビットマップファイル(*.bmp)|*.BMP|すべてのファイル(*.*)|*.*"));
    saveDialog.setFileName(dir.filePath(QStringLiteral("start")));

    QStringList seen;
    QTimer::singleShot(0, [&] {
        QFileDialog* d = nullptr;
        QTRY_VERIFY((d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr);
        // A failed step must not leave the dialog waiting for a user.
        const auto closeAnyway = qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(name != nullptr && types != nullptr);
        name->clear();
        name->setFocus();
        QTest::keyClicks(name, typed);
        for (const QString& step : how.split(' ')) {
            types->setFocus();
            QTest::keyClick(types, step == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
            seen << name->text();
        }
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(saveDialog.execute(nullptr));
    for (const QString& text : seen)
        QCOMPARE(text, typed);
    QCOMPARE(saveDialog.fileName(), dir.filePath(typed));
}

QTEST_MAIN(TestSaveDialog)
#include "test_savedialog.moc"
