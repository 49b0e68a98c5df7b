/*
 * Passes text given to a node through entered_node_name() before it is kept.
 */
#include "core/model/node_name.h"

#include "core/helpers/text_helpers.h"

QString NodeName::entered(const QString &name) { return entered_node_name(name); }
