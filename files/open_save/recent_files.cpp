/*
 * Reorders a recent-file menu in place, keeping its length; names match only as identical text, so
 * another spelling of one path counts as new.
 */
#include "files/open_save/recent_files.h"

#include <algorithm>

void recent2(const QString &file_name, Form1State::RecentMenu &pm)
{
    if (file_name.isEmpty())
        return;
    auto &hints = pm.Hints;
    const auto found = std::find(hints.begin(), hints.end(), file_name);
    if (found != hints.end())
        *found = hints.front();
    else
        std::move_backward(hints.begin(), hints.end() - 1, hints.end());
    hints.front() = file_name;
}
