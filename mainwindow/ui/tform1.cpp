#include "mainwindow/ui/tform1.h"

#include <QApplication>

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle(QString("___%1___").arg(QApplication::applicationDisplayName()));
    resize(1024, 700);
}
