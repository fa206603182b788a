/*
 * Sets its object active or inactive once, in Awake; later changes of QualityType go unnoticed.
 */
#include "app/startup/QualityCheck.h"

#include "engine/core/GameObject.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void QualityCheck::Awake() {
    gameObject()->SetActive(GameDataManager::Instance().QualityType == QualityType::High);
}

}  // namespace tessavel
