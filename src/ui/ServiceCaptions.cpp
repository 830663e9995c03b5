/*
 * Looks up the leaderboard and sign-in captions at the moment of the call and passes them to the
 * engine in a single Set, so it receives them as one complete set. Nothing here repeats the call,
 * so new caption tables need another Hand.
 */
#include "ui/ServiceCaptions.h"

#include <utility>

#include "data/ResourceMgr.h"
#include "engine/services/ServiceTexts.h"
#include "ui/CaptionIds.h"

namespace og::ServiceCaptions {

void Hand() {
    engine::ServiceTexts texts;
    texts.leaderboardTitle = ResourceMgr::GetCapt(CaptionId::kLeaderboardTitle);
    texts.close = ResourceMgr::GetCapt(CaptionId::kClose);
    texts.noScores = ResourceMgr::GetCapt(CaptionId::kLeaderboardEmpty);
    texts.rankLine = ResourceMgr::GetCapt(CaptionId::kLeaderboardRank);
    texts.noRank = ResourceMgr::GetCapt(CaptionId::kLeaderboardNoRank);
    texts.signInQuestion = ResourceMgr::GetCapt(CaptionId::kSignInQuestion);
    texts.signInAccept = ResourceMgr::GetCapt(CaptionId::kSignInAccept);
    texts.signInDecline = ResourceMgr::GetCapt(CaptionId::kSignInDecline);
    engine::ServiceTexts::Set(std::move(texts));
}

}  // namespace og::ServiceCaptions
