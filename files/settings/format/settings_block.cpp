/*
 * Builds settings blocks and runs them. A block is created by table() or custom(), then placed by
 * chained calls that fill in its stage, group and modes. read_in and written_in tell whether a
 * block applies; the read and write functions at the end do not ask them, so the caller has to.
 */
#include "files/settings/format/settings_block.h"

#include <utility>

SettingsBlock SettingsBlock::table(const QString &name, const QString &section, std::vector<SettingsKey> keys)
{
    SettingsBlock block;
    block.name = name;
    block.section = section;
    block.keys = std::move(keys);
    return block;
}

SettingsBlock SettingsBlock::custom(const QString &name, std::function<void(SettingsReadContext &)> read,
                                    std::function<void(SettingsWriteContext &)> write)
{
    SettingsBlock block;
    block.name = name;
    block.read = std::move(read);
    block.write = std::move(write);
    return block;
}

// Returns the block itself, so that placement calls can be chained.
SettingsBlock &SettingsBlock::reads(ReadStage stage, ModeSet modes)
{
    read_stage = stage;
    read_modes = modes;
    return *this;
}

SettingsBlock &SettingsBlock::writes(WriteGroup group, ModeSet modes)
{
    write_group = group;
    write_modes = modes;
    return *this;
}

SettingsBlock &SettingsBlock::updates(ModeSet modes)
{
    update_modes = modes;
    return *this;
}

SettingsBlock &SettingsBlock::only_when(std::function<bool(SettingsMode)> condition)
{
    when = std::move(condition);
    return *this;
}

bool SettingsBlock::read_in(SettingsMode mode) const
{
    // An empty mode set contains no mode, so a block that was not placed is not read; the further
    // condition can only narrow the modes.
    return read_modes.contains(mode) && (!when || when(mode));
}

bool SettingsBlock::written_in(SettingsMode mode, SettingsTarget target) const
{
    // A whole-file write and a key-by-key update have separate mode sets, so a block may take part
    // in one and not the other.
    const ModeSet &modes = target == SettingsTarget::whole_file ? write_modes : update_modes;
    return modes.contains(mode) && (!when || when(mode));
}

void read_settings_block(const SettingsBlock &block, SettingsReadContext &context)
{
    // A custom reader replaces the table entirely; the keys are then not looked at.
    if (block.read) {
        block.read(context);
        return;
    }
    for (const SettingsKey &key : block.keys) {
        // A key without a read function is skipped, so a table can hold keys that are only
        // written.
        if (!key.read)
            continue;
        // The lookup's result is passed on without a test, which leaves a missing value to the
        // key's own reader.
        SettingsKeyValue found(context.value(block.section, key.key), context, block.section, key.key);
        key.read(found);
    }
}

void write_settings_block(const SettingsBlock &block, SettingsWriteContext &context)
{
    if (block.write) {
        block.write(context);
        return;
    }
    // The section is begun before the keys are filtered, even if none is written for this target.
    context.begin_section(block.section);
    for (const SettingsKey &key : block.keys)
        if (key.written_by(context.target()))
            context.entry(key.key, key.write());
}
