/*
 * Passes names given to nodes and profiles through their own rules in the text helpers.
 */
#include "core/model/node_name.h"
#include "core/model/profile_name.h"

#include "core/helpers/text_helpers.h"

QString NodeName::entered(const QString &name) { return entered_node_name(name); }

QString ProfileName::entered(const QString &name) { return entered_profile_name(name); }
