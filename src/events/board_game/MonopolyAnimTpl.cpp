/*
 * Runs the board's small effects: the burst, the "+N" pop and the money and dice flights. Burst
 * and number objects come from MonopolyObjectPool and go back through Recycle when their animation
 * ends, so they must be reset for each use. The two flights share FlyRoutine, which moves the
 * object to a start point, waits, follows a random curve, asks the pool for a burst and destroys
 * the object. Their components own the routine and both sequences, because OnDestroy has to stop
 * them midway.
 */
#include "events/board_game/MonopolyAnimTpl.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/GlobalFunc.h"
#include "framework/RandomU.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

using engine::Tween;
using engine::Vector3;

// ---- Pool helpers --------------------------------------------------------------------------------

namespace monopolypool {

engine::Transform* FindPoolRoot() {
    engine::GameObject* go = engine::GameObject::FindWithTag(MonopolyConstData::kPoolRootTag);
    return go ? go->transform() : nullptr;
}

std::shared_ptr<engine::Template> LoadTemplate(const std::string& key) {
    std::shared_ptr<engine::Template> tpl;
    // A load that reports success but leaves the pointer empty counts as a failure too. Callers
    // get null in both cases, with the key in the log.
    if (!ResourceManager::Inst().Load(key, tpl) || !tpl) {
        LogUtility::LogError("cannot load the pooled template " + key);
        return nullptr;
    }
    return tpl;
}

void UnloadTemplate(const std::string& key) {
    ResourceManager::Inst().UnLoad<engine::Template>(key);
}

std::vector<Vector3> FlightPath(Vector3 start, Vector3 end) {
    const float a = static_cast<float>(RandomU::RangeInt(-120, 150));
    const float b = static_cast<float>(RandomU::RangeInt(-200, 200));
    // The control point lies near the end's x and the start's y. From (0, 0) to (400, 300) with a
    // = 50 and b = 20 it is (350, -20), so the path first runs sideways and then climbs. The
    // random parts keep flights from sharing one line.
    const Vector3 control{end.x - a, start.y - b, 0};
    std::vector<Vector3> path;
    // The start is left out, as the first point is at 0.1; the tenth, at 1.0, is the end itself.
    // AlongPath takes the start separately.
    for (int i = 1; i <= 10; ++i) path.push_back(GlobalFunc::Bezier2(start, control, end, i / 10.0f));
    return path;
}

}  // namespace monopolypool

namespace {

// Where a walk of `t` in [0, 1] along the polyline from `from` through `points` stands.
Vector3 AlongPath(Vector3 from, const std::vector<Vector3>& points, float t) {
    if (points.empty()) return from;
    // Holds the running distance to each point, so t maps to distance walked and not to point
    // number. From (0, 0) through (3, 0) and (3, 4) the lengths are 3 and 7; t = 0.5 gives 3.5,
    // which is 0.5 into the second piece, at (3, 0.5).
    std::vector<float> lengths;
    float total = 0;
    Vector3 prev = from;
    for (const Vector3& p : points) {
        total += (p - prev).magnitude();
        lengths.push_back(total);
        prev = p;
    }
    // When the points all coincide with the start there is no distance to divide, so the end is
    // returned directly.
    if (total <= 0) return points.back();
    const float goal = t * total;
    prev = from;
    float before = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (goal <= lengths[i]) {
            const float span = lengths[i] - before;
            const float f = span > 0 ? (goal - before) / span : 1.0f;
            return prev + (points[i] - prev) * f;
        }
        before = lengths[i];
        prev = points[i];
    }
    // Reached when the goal lies past the total, for example with t slightly above 1; the walk
    // then stops at the end.
    return points.back();
}

// Both flights: to the start, a wait, then the curve to the end; a burst where it lands.
engine::Routine FlyRoutine(engine::Transform* tf, engine::Sequence& first, engine::Sequence& second,
                           engine::Ref<engine::Transform> parent, Vector3 startPos, float interval, Vector3 endPos,
                           bool isFirst, std::function<void()> callback, bool die) {
    first = Tween::Sequence();
    first.Append(Tween::DOLocalMove(tf, startPos, 0.35f).SetEase(engine::Ease::InSine));
    first.Join(Tween::DOScale(tf, die ? 1.0f : 1.3f, 0.2f));
    first.SetLink(tf->gameObject());
    // The move to the start takes 0.35 s, so even an interval of 0 leaves 0.05 s before the
    // position is read as the curve's origin.
    co_await engine::Wait::Seconds(interval + 0.4f);
    if (!die)
        UiServices::Instance().PlaySound("SoundCommon/FlyTicket");
    else if (interval == 0.0f)
        UiServices::Instance().PlaySound("SoundGame/GameFinish");
    const Vector3 from = tf->localPosition();
    const std::vector<Vector3> path = monopolypool::FlightPath(from, endPos);
    // Lives in the coroutine's frame while the tween writes to it by reference. Whoever stops the
    // routine must kill the second sequence too, as both OnDestroy methods do.
    bool done = false;
    second = Tween::Sequence();
    second.Append(Tween::To([tf, from, path](float t) { tf->SetLocalPosition(AlongPath(from, path, t)); }, 0.0f, 1.0f,
                            0.7f)
                      .SetEase(engine::Ease::InQuart));
    if (die)
        second.Join(Tween::DOScale(tf, 1.0f, 0.7f).SetEase(engine::Ease::InSine));
    else
        second.Insert(0.1f, Tween::DOScale(tf, 1.0f, 0.3f).SetEase(engine::Ease::InSine));
    second.OnComplete([&done] { done = true; });
    second.SetLink(tf->gameObject());
    co_await engine::Wait::Until([&done] { return done; });
    if (BombAnimTpl* bomb = MonopolyObjectPool<BombAnimTpl>::Inst().Get(parent.get())) bomb->DoAnim(tf->position());
    // Flights sent as a group pass isFirst for one of them, so the callback runs on that landing
    // alone. It runs before the object is destroyed.
    if (isFirst && callback) callback();
    engine::Destroy(tf->gameObject());
}

}  // namespace

// ---- UITpl ---------------------------------------------------------------------------------------

engine::Vector2 UITpl::GetSize() const {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    return rt ? rt->rect().size() : engine::Vector2{0, 0};
}

void UITpl::AddListener() {
    transform()->SetLocalScale({1, 1, 1});
}

void UITpl::Recycle(const std::function<void()>&) {
    RemoveListener();
    UnLoadAll();
}

void UITpl::OnDestroy() {
    UnLoadAll();
    RemoveListener();
}

// ---- Burst ---------------------------------------------------------------------------------------

void BombAnimTpl::DoAnim(Vector3 worldPosition) {
    transform()->SetPosition(worldPosition);
    // The size varies from 0.9 to 1.1, and the turn below adds up to 30 degrees either way to the
    // current angle.
    const float s = 0.9f + 0.2f * RandomU::Range01();
    transform()->SetLocalScale({s, s, s});
    Vector3 euler = transform()->localEulerAngles();
    euler.z += -30.0f + 60.0f * RandomU::Range01();
    transform()->SetLocalEulerAngles(euler);
    auto* skeleton = gameObject()->GetComponent<engine::SkeletonGraphic>();
    if (!skeleton || !skeleton->IsValid()) {
        // Without a valid skeleton no Complete would ever come, so the object is recycled now.
        Recycle({});
        return;
    }
    skeleton->Initialize(true);
    engine::Ref<BombAnimTpl> self(this);
    skeleton->AnimationState().SetAnimation(0, kActive, false)->Complete = [self](engine::TrackEntry&) {
        if (self) self->Recycle({});
    };
}

void BombAnimTpl::Recycle(const std::function<void()>& callback) {
    MonopolyObjectPool<BombAnimTpl>::Inst().ReleaseAndDelayClear(this);
    AnimTpl::Recycle(callback);
}

// ---- Number pop ----------------------------------------------------------------------------------

void NumAnimTpl::AddListener() {
    AnimTpl::AddListener();
    if (mCG) mCG->SetAlpha(0);
    // A pooled object keeps the place where its last pop ended. DoAnim moves relative to the
    // current position, so without this reset each reuse would drift by offsetMove.
    transform()->SetLocalPosition(OriginalPos);
    transform()->SetLocalScale({0, 0, 0});
}

void NumAnimTpl::SetNum(int num) {
    if (mNumTxt) mNumTxt->SetText("+" + std::to_string(num));
}

void NumAnimTpl::DoAnim() {
    // An unfinished earlier sequence would still recycle the object in the middle of the new pop.
    seq_.Kill();
    seq_ = Tween::Sequence();
    seq_.Append(Tween::DOLocalMove(transform(), transform()->localPosition() + offsetMove, 0.4f));
    if (mCG) {
        seq_.Join(Tween::DOFade(mCG.get(), 1.0f, 0.4f));
        seq_.Insert(0.4f, Tween::DOFade(mCG.get(), 0.0f, 0.2f));
    }
    engine::Ref<NumAnimTpl> self(this);
    // The move and the fade in end at 0.4 s and the fade out at 0.6 s, so the object goes back to
    // the pool 0.1 s after it has vanished.
    seq_.InsertCallback(0.7f, [self] {
        if (self) self->Recycle({});
    });
    seq_.SetLink(gameObject());
}

void NumAnimTpl::Recycle(const std::function<void()>& callback) {
    RemoveListener();
    AnimTpl::Recycle(callback);
    MonopolyObjectPool<NumAnimTpl>::Inst().Release(this);
}

void NumAnimTpl::OnDestroy() {
    seq_.Kill();
    AnimTpl::OnDestroy();
}

// ---- Flights -------------------------------------------------------------------------------------

void MonoployMoneyAnimTpl::DoMonoployMoneyAnim(Vector3 startPos, float interval, Vector3 endPos,
                                               engine::Transform* parentContent, const void*, bool isFirst,
                                               std::function<void()> callback) {
    transform()->SetAsFirstSibling();
    // Set before the coroutine starts, because Fly hands parent_ on to FlyRoutine as the burst's
    // parent.
    parent_ = parentContent;
    routine_ = StartCoroutine(Fly(startPos, interval, endPos, isFirst, std::move(callback)));
}

engine::Routine MonoployMoneyAnimTpl::Fly(Vector3 startPos, float interval, Vector3 endPos, bool isFirst,
                                          std::function<void()> callback) {
    co_await FlyRoutine(transform(), first_, second_, parent_, startPos, interval, endPos, isFirst,
                        std::move(callback), false);
}

void MonoployMoneyAnimTpl::OnDestroy() {
    // The routine is stopped first, so it cannot start the second sequence after the kills; the
    // kills then end tweens that hold the raw transform and the routine's done flag.
    StopCoroutine(routine_);
    first_.Kill();
    second_.Kill();
    AssetBehaviour::OnDestroy();
}

void MonoployDiceFlyAnim::DoMonoployDiceAnim(Vector3 startPos, float interval, Vector3 endPos,
                                             engine::Transform* parentContent, const void*, bool isFirst,
                                             std::function<void()> callback) {
    transform()->SetAsFirstSibling();
    // As in the money flight, the parent must be in place before Fly reads it.
    parent_ = parentContent;
    routine_ = StartCoroutine(Fly(startPos, interval, endPos, isFirst, std::move(callback)));
}

engine::Routine MonoployDiceFlyAnim::Fly(Vector3 startPos, float interval, Vector3 endPos, bool isFirst,
                                         std::function<void()> callback) {
    co_await FlyRoutine(transform(), first_, second_, parent_, startPos, interval, endPos, isFirst,
                        std::move(callback), true);
}

void MonoployDiceFlyAnim::OnDestroy() {
    // Same order as the money flight: routine first, then both sequences, which still point into
    // it and at the transform.
    StopCoroutine(routine_);
    first_.Kill();
    second_.Kill();
    engine::Behaviour::OnDestroy();
}

}  // namespace tessavel
