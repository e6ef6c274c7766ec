#include "ui/main_window.h"
#include "ui/qt/qt_runtime.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    vantrel::qt::QtRuntime runtime;
    vantrel::Form1 form1(runtime);
    return runtime.exec(form1);
}
