/*
 * Records signals told without a receiver and holds the one notifier object.
 */
#include "core/model/project_notifier.h"

void ProjectNotifier::record_if_unreceived(const QMetaMethod &signal)
{
    if (isSignalConnected(signal))
        return;
    // Only the bare name is kept, without the parameter types.
    const QString name = QString::fromLatin1(signal.name());
    if (!unreceived_.contains(name))
        unreceived_.append(name);
}

ProjectNotifier &project_notifier()
{
    static ProjectNotifier notifier;
    return notifier;
}
