#pragma once
// The text of an error as the form shows it: a database error's own message, a refusal's text.
#include "core/db/dbtypes.h"
#include "platform/dialogs.h"

#include <QString>

#include <exception>

namespace stdforms {

inline QString errorMessage(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const core::DbError *>(&e))
        return db->message();
    if (const auto *r = dynamic_cast<const nvx::Refusal *>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

} // namespace stdforms
