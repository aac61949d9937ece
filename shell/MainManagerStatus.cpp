// Player-status sync with the main server and the server's information dialogs.
//
// These belong with the server client: until it is connected the download is never answered
// (so it stays owed and no upload is made), and no information dialog is requested. Each
// entry point below behaves as a request whose answer never came.
#include "shell/MainManager.h"

void MainManager::InitUserStatus() {}

void MainManager::SaveUserStatus() {
    SaveUserStatus({}, {});
}

void MainManager::SaveUserStatus(std::function<void()> success, std::function<void()> failure) {
    (void)success;
    (void)failure;
}

void MainManager::InitInformationDailog() {}

void MainManager::OpenInformationDialog(int dispType) {
    (void)dispType;
}

void MainManager::UpdateInformationDialog() {}
