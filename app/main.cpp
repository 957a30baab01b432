#include <QApplication>
#include <QIcon>

#include "app/tform1.h"
#include "platform/core/displaychoice.h"
#include "platform/widgets/qttranslations.h"
#include "platform/widgets/sessionend.h"

int main(int argc, char* argv[]) {
    fudena::chooseDisplay(argc, argv);
    QApplication application(argc, argv);
    fudena::installQtTranslations();
    Q_INIT_RESOURCE(fudena);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/fudena.png")));
    // Lets the desktop match the window to its menu entry and the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FUDENA_APP_ID));

    Form1 = new TForm1;
    Form1->show();
    const fudena::SessionEnd sessionEnd([] { Form1->runCloseQuery(); });
    const int result = QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return result;
}
