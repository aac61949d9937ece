#pragma once

#include <engine/Object.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/orm/DatabaseManager.h"

// Base of the data-access components: each reaches its database only through `dbManager`,
// set in the scene. Database errors stop at this boundary: an operation that meets one logs
// it and answers its no-row result, as it does without a database.
class DataAccess : public engine::Component {
public:
    engine::Ref<orm::DatabaseManager> dbManager;

    // Whether a database manager is set (the database itself may still fail to open).
    bool HasDatabase() const { return static_cast<bool>(dbManager); }

protected:
    orm::Connection* DbConnection() const;
    static void Failed(std::string_view operation, const std::exception& e);

    // Runs `body` with the connection; `noRow` without a database or when it throws.
    template <class R, class F>
    R Access(std::string_view operation, R noRow, F&& body) const {
        if (orm::Connection* c = DbConnection()) {
            try {
                return body(*c);
            } catch (const std::exception& e) {
                Failed(operation, e);
            }
        }
        return noRow;
    }
    // The same with a fresh result (empty list, none, fresh record, empty text) as no-row
    // answer.
    template <class F>
    auto Access(std::string_view operation, F&& body) const
        -> std::invoke_result_t<F, orm::Connection&> {
        if (orm::Connection* c = DbConnection()) {
            try {
                return body(*c);
            } catch (const std::exception& e) {
                Failed(operation, e);
            }
        }
        return {};
    }

    // A statement without result; false without a database or on error.
    template <class F>
    bool Write(std::string_view operation, F&& body) const {
        return Access(operation, false, [&](orm::Connection& c) {
            body(c);
            return true;
        });
    }
};

// Keeps one copy of a process-wide component: the first copy marks its scene object to survive
// scene loads and sets `objCreated`; a later copy destroys its scene object. True for the
// first copy.
bool KeepFirstCopy(engine::Component& component, bool& objCreated);
