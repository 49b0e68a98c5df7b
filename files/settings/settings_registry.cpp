#include "files/settings/settings_registry.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<SettingsBlock> &registry()
{
    static std::vector<SettingsBlock> blocks;
    return blocks;
}
} // namespace

void register_settings_block(SettingsBlock block) { registry().push_back(std::move(block)); }

void clear_settings_blocks() { registry().clear(); }

const std::vector<SettingsBlock> &settings_blocks() { return registry(); }

void ensure_settings_blocks()
{
    if (registry().empty())
        install_settings_blocks();
}

std::vector<const SettingsBlock *> settings_blocks_read_in(SettingsMode mode)
{
    std::vector<const SettingsBlock *> out;
    for (const SettingsBlock &block : registry())
        if (block.read_in(mode))
            out.push_back(&block);
    std::stable_sort(out.begin(), out.end(),
                     [](const SettingsBlock *a, const SettingsBlock *b) { return a->read_stage < b->read_stage; });
    return out;
}

std::vector<const SettingsBlock *> settings_blocks_written_in(SettingsMode mode, SettingsTarget target)
{
    std::vector<const SettingsBlock *> out;
    for (const SettingsBlock &block : registry())
        if (block.written_in(mode, target))
            out.push_back(&block);
    std::stable_sort(out.begin(), out.end(),
                     [](const SettingsBlock *a, const SettingsBlock *b) { return a->write_group < b->write_group; });
    return out;
}
