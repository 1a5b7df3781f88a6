#include "frontend/MainMenuManager.h"

#include "platform/engine/Reflect.h"

bool MainMenuManager::isLS = false;

REGISTER_COMPONENT(MainMenuManager, 0) {}
