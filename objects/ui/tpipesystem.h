#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// The project's pipe systems `TtPipeSystem`: add from the library, edit, delete, and make
// one the default of the current profile, of its network type or of all profiles.
class TtPipeSystem : public QDialog {
    Q_OBJECT
public:
    explicit TtPipeSystem(QWidget *parent = nullptr);
    int run();

    QListWidget *lb_System;
    QPushButton *a_Add;
    QPushButton *a_Edit;
    QPushButton *a_Delete;
    QPushButton *a_SetAsDefault;
    QPushButton *a_SetAsDefaultForAllTheSameType;
    QPushButton *a_SetAsDefaultForAll;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show_list();
    void add();
    void edit();
};

int run_pipe_systems(QWidget *parent);
