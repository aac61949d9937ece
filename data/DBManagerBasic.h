#pragma once

#include <engine/Object.h>
#include <engine/RunStatic.h>

// The database holders: each keeps the scene object that carries one database's manager
// component alive for the whole run, once.
template <class Self>
class DatabaseHolder : public engine::Component {
public:
    static engine::RunStatic<bool> objCreated;
    void Awake() override;
};

class DBManagerBasic : public DatabaseHolder<DBManagerBasic> {};
class DBManagerBasicMst : public DatabaseHolder<DBManagerBasicMst> {};
class DBManagerBasicDeviceId : public DatabaseHolder<DBManagerBasicDeviceId> {};
class DBManagerBasicOld : public DatabaseHolder<DBManagerBasicOld> {};
