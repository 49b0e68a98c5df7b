#pragma once
#include "core/model/project_notifier.h"

#include <QObject>
#include <QStringList>

// Records the notifications of project_notifier() as texts, the signal's name followed by
// its arguments ("nodes_changed 2 1", "profiles_changed 0"), for as long as it lives.
// Given names, only those signals are recorded (and count as received).
class NotificationLog : public QObject {
public:
    explicit NotificationLog(QStringList only = {}) : only_(std::move(only))
    {
        using N = ProjectNotifier;
        record(&N::nodes_changed);
        record(&N::nodes_cleared);
        record(&N::column_colours_changed);
        record(&N::profiles_changed);
        record(&N::tab_names_changed);
        record(&N::project_replaced);
        record(&N::caption_changed);
        record(&N::controls_changed);
        record(&N::column_layout_changed);
        record(&N::treatment_plant_page_read);
        record(&N::warnings_action_enabled);
        record(&N::language_changed);
        record(&N::busy_changed);
        record(&N::grid_changed);
        record(&N::grid_layout_changed);
        record(&N::side_panel_changed);
        record(&N::tab_bar_changed);
        record(&N::profile_panel_changed);
    }

    // How many times signal `name` was told.
    int count(const QString &name) const
    {
        int n = 0;
        for (const QString &e : entries)
            n += e == name || e.startsWith(name + QLatin1Char(' '));
        return n;
    }

    QStringList entries;

private:
    template <typename... Params>
    void record(void (ProjectNotifier::*signal)(Params...))
    {
        const QString name = QString::fromLatin1(QMetaMethod::fromSignal(signal).name());
        if (!only_.isEmpty() && !only_.contains(name))
            return;
        connect(&project_notifier(), signal, this, [this, name](Params... args) {
            QStringList parts{name};
            ((parts << QString::number(args)), ...);
            entries << parts.join(QLatin1Char(' '));
        });
    }

    QStringList only_;
};
