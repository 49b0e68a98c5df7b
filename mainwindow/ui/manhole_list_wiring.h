#pragma once
#include <QObject>

#include <functional>

class MainWindowCommands;
class TtSumps;

// Connects "Studzienki" to the project's manhole list, made when first opened and kept
// until exit.
// Opening recomputes the profiles so that the manholes' data are current; closing
// recomputes the profile shown and redisplays it.
class ManholeListWiring : public QObject {
    Q_OBJECT
public:
    // `customise_value_list`: the options dialog on its page of value lists, with the list
    // given chosen (the list's "dostosuj").
    ManholeListWiring(MainWindowCommands &commands, std::function<void(int value_list)> customise_value_list,
                      QObject *parent = nullptr);

    TtSumps &manhole_list();

signals:
    // The list's preview button: the manhole view of the manhole chosen (the index is in
    // the tag of `tb_PreviewSump`, less 100) is to be shown.
    void manhole_view_requested();

private:
    void open();

    MainWindowCommands &commands_;
    std::function<void(int value_list)> customise_value_list_;
    TtSumps *tsumps_ = nullptr; // a child of the window once made
};
