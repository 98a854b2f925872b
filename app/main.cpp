// ImportaCaldrin: moves a shop's data from its point-of-sale database into the management system.
#include <QApplication>

#include "app/UImportar.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    prepareApplication(app);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
