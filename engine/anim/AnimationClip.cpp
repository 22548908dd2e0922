/*
 * Turns clip JSON into AnimationClip objects, keeps their keys and events in time order, and
 * samples the keys at a given time. Text passes from ParseAnimationClip through ClipFromJson to
 * ClipFromJsonChecked, which fills tracks and events, sorts the keys and then derives a length if
 * none was read. Sampling depends on that order, because it tests the first and last key and
 * searches between them; tracks built by hand out of order need SortKeys first. The Resources
 * loaders that lead here are installed by a static initialiser as well as by explicit calls.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"

namespace eng {

AnimationClip::~AnimationClip() = default;

// With events at 0, 0.5 and 1, a new one at 0.5 goes to index 2, behind its equal. The insertion
// can move the stored events, so references into events() must not be held across this call.
void AnimationClip::AddEvent(AnimationEvent e) {
    // after every event of the same time, so callbacks added in order run in that order
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    ++eventsVersion_;
}

void AnimationClip::ClearEvents() {
    events_.clear();
    ++eventsVersion_;
}

bool AnimationClip::HasEvent(std::string_view functionName, float time) const {
    // A linear scan over name and time; the tolerance lets a time that went through float
    // arithmetic still match the stored one.
    return std::any_of(events_.begin(), events_.end(), [&](const AnimationEvent& e) {
        return e.functionName == functionName && std::fabs(e.time - time) < 1e-5f;
    });
}

namespace {
// An expired entry locks to null and matches nothing, so a new clip placed at a dead clip's
// address is not taken for the old one.
bool Listed(const ClipList& list, const AnimationClip* clip) {
    return std::any_of(list.begin(), list.end(), [&](const std::weak_ptr<AnimationClip>& w) {
        const std::shared_ptr<AnimationClip> c = w.lock();
        return c && c.get() == clip;
    });
}
}  // namespace

bool ListsAll(const ClipList& list, const std::vector<AnimationClip*>& clips) {
    // The empty case is tested apart because all_of is true for an empty range; no clips, or a
    // null among them, gives false.
    return !clips.empty() &&
           std::all_of(clips.begin(), clips.end(), [&](const AnimationClip* c) { return c && Listed(list, c); });
}

void Keep(ClipList& list, const std::vector<AnimationClip*>& clips) {
    // Dead entries go first so the list does not grow with clips that no longer exist. The Listed
    // test then keeps each clip in it once, even when `clips` names it twice.
    std::erase_if(list, [](const std::weak_ptr<AnimationClip>& w) { return w.expired(); });
    for (AnimationClip* c : clips) {
        if (!c || Listed(list, c)) continue;
        // a clip built by hand and owned by no one cannot be kept weakly: it is placed again
        // every time instead of being vouched for
        if (std::weak_ptr<AnimationClip> w = c->weak_from_this(); !w.expired()) list.push_back(std::move(w));
    }
}

void AnimationClip::SortKeys() {
    // The sort is stable, so two keys at the same time stay in written order and make a jump. With
    // keys at 0, 1, 1, 2, sampling at exactly 1 gives the second of the pair. Events need no
    // sorting here, as AddEvent places them.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (auto& t : tracks) {
        std::stable_sort(t.position.begin(), t.position.end(), byTime);
        std::stable_sort(t.euler.begin(), t.euler.end(), byTime);
        std::stable_sort(t.rotation.begin(), t.rotation.end(), byTime);
        std::stable_sort(t.scale.begin(), t.scale.end(), byTime);
    }
}

float AnimationClip::LastKeyTime() const {
    // Starts at 0, so a clip without keys or events has length 0 and negative times never count.
    // Only the back of each key list is read, which is the latest key only once SortKeys has run.
    float last = 0;
    auto scan = [&](const auto& keys) {
        if (!keys.empty()) last = std::max(last, keys.back().time);
    };
    for (const auto& t : tracks) {
        scan(t.position);
        scan(t.euler);
        scan(t.rotation);
        scan(t.scale);
    }
    for (const auto& e : events_) last = std::max(last, e.time);
    return last;
}

std::string AnimationClip::Describe() const {
    return source.empty() ? "clip '" + name + "'" : source + ": clip '" + name + "'";
}

namespace {
template <class K>
size_t Segment(const std::vector<K>& keys, float t) {
    // index of the first key after t (1 .. size-1 when t lies inside)
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    // This is 0 for t before the first key and size() for t at or past the last, so callers clamp
    // it to 1 .. size-1 to have a key on both sides.
    return static_cast<size_t>(it - keys.begin());
}
// The segment for t inside the keys (front < t < back), trying the last one and its successor first.
template <class K>
size_t SegmentFrom(const std::vector<K>& keys, float t, uint32_t& hint) {
    // A hint of i means t lay between keys[i - 1] and keys[i]. It is only a guess: a hint of 0,
    // one past the end or one from another time fails the tests and falls through to the search.
    const size_t n = keys.size();
    // With keys at 0, 1, 2, 3, hint 1 and t = 1.2, i = 1 fails and i = 2 matches. The hint is
    // widened before adding 1 so that the sum cannot wrap in 32 bits.
    for (size_t i = hint; i < n && i <= static_cast<size_t>(hint) + 1; ++i)
        if (i >= 1 && keys[i - 1].time <= t && t < keys[i].time) {
            hint = static_cast<uint32_t>(i);
            return i;
        }
    // Reached when time jumped, for example back to the start of a loop.
    const size_t i = std::clamp<size_t>(Segment(keys, t), 1, n - 1);
    hint = static_cast<uint32_t>(i);
    return i;
}

// Any time is safe: before the first key (or not a number) gives the first, past the last the last.
template <class K, class V, class Mix>
V SampleKeys(const std::vector<K>& keys, float t, uint32_t* hint, V none, Mix mix) {
    if (keys.empty()) return none;
    // Written as a negation so that NaN, which compares false with everything, also takes this
    // exit.
    if (!(t > keys.front().time)) return keys.front().value;
    // Past this line front < t < back holds, so there are at least two keys and the index i - 1
    // exists.
    if (t >= keys.back().time) return keys.back().value;
    const size_t i = hint ? SegmentFrom(keys, t, *hint) : std::clamp<size_t>(Segment(keys, t), 1, keys.size() - 1);
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 1 and 3 with t = 1.5 mix at 0.5 / 2 = 0.25. The span test keeps a zero or negative
    // span from being divided by.
    return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}
// Also used for Euler angles, where each component moves on its own: from 0 to 360 degrees the
// halfway value is 180, a full turn that quaternion keys could not tell from standing still.
const auto kLerp = [](const Vector3& a, const Vector3& b, float u) { return a + (b - a) * u; };
const auto kSlerp = [](const Quaternion& a, const Quaternion& b, float u) { return glm::slerp(a, b, u); };
}  // namespace

Vector3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float t, uint32_t& hint) {
    return SampleKeys(keys, t, &hint, Vector3{0}, kLerp);
}
Quaternion AnimationClip::Sample(const std::vector<QuaternionKey>& keys, float t, uint32_t& hint) {
    return SampleKeys(keys, t, &hint, Quaternion{1, 0, 0, 0}, kSlerp);
}
// Without a hint each call does a binary search between the end keys; the result is the same as
// with one.
Vector3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float t) {
    return SampleKeys(keys, t, nullptr, Vector3{0}, kLerp);
}
Quaternion AnimationClip::Sample(const std::vector<QuaternionKey>& keys, float t) {
    return SampleKeys(keys, t, nullptr, Quaternion{1, 0, 0, 0}, kSlerp);
}

// ------------------------------------------------------------------ data
bool ReadFiniteFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested as a double, because casting a value a float cannot hold is undefined.
    // `out` is left alone on every failure.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

namespace {
int Line(const std::function<int(const Json*)>& lineOf, const Json* n) { return lineOf ? lineOf(n) : 0; }

// [t, x, y, z] (N = 3) or [t, x, y, z, w] (N = 4)
template <int N>
bool ReadKey(const Json& k, float& time, float* out) {
    // The size must match exactly, so [0, 1, 2] is refused for N = 3. A failure further on can
    // leave `time` and part of `out` written, so callers use neither then.
    if (!k.is_array() || k.size() != N + 1) return false;
    if (!ReadFiniteFloat(k[0], time)) return false;
    for (int i = 0; i < N; ++i)
        if (!ReadFiniteFloat(k[static_cast<size_t>(i + 1)], out[i])) return false;
    return true;
}

// Keys are appended as they are read and the first bad one ends the read, leaving the earlier ones
// in `out`. The caller therefore passes a scratch list and moves it over only on success.
bool ReadVectorKeys(const Json& arr, std::vector<Vector3Key>& out, std::string& err) {
    if (!arr.is_array()) { err = "expected an array of [time, x, y, z] keys"; return false; }
    for (const auto& k : arr) {
        Vector3Key key;
        if (!ReadKey<3>(k, key.time, &key.value.x)) { err = "expected a key [time, x, y, z] of finite numbers"; return false; }
        out.push_back(key);
    }
    return true;
}

bool ReadQuaternionKeys(const Json& arr, std::vector<QuaternionKey>& out, std::string& err) {
    if (!arr.is_array()) { err = "expected an array of [time, x, y, z, w] keys"; return false; }
    for (const auto& k : arr) {
        float v[4];
        QuaternionKey key;
        if (!ReadKey<4>(k, key.time, v)) { err = "expected a key [time, x, y, z, w] of finite numbers"; return false; }
        Quaternion q{v[3], v[0], v[1], v[2]};  // glm takes w first
        // Tested before normalizing, since a zero length has no direction to keep. Other lengths
        // are accepted and scaled to 1, so a rounded key such as 0.7, 0, 0, 0.7 still gives a unit
        // rotation.
        if (glm::length(q) < 1e-6f) { err = "a rotation key of zero length"; return false; }
        key.value = glm::normalize(q);
        out.push_back(key);
    }
    return true;
}
}  // namespace

namespace {
std::shared_ptr<AnimationClip> ClipFromJsonChecked(const Json& j, const std::string& file, const std::string& defaultName,
                                                   std::string& err, const std::function<int(const Json*)>& lineOf);
}  // namespace

// Only Json exceptions become a null clip with `err` filled; other exceptions, such as a failed
// allocation, pass through to the caller.
std::shared_ptr<AnimationClip> ClipFromJson(const Json& j, const std::string& file, const std::string& defaultName,
                                            std::string& err, const std::function<int(const Json*)>& lineOf) {
    try {
        return ClipFromJsonChecked(j, file, defaultName, err, lineOf);
    } catch (const Json::exception& e) {
        // every field is checked before it is read; this is the net under that
        err = file + ": clip '" + defaultName + "': " + e.what();
        return nullptr;
    }
}

namespace {
std::shared_ptr<AnimationClip> ClipFromJsonChecked(const Json& j, const std::string& file, const std::string& defaultName,
                                                   std::string& err, const std::function<int(const Json*)>& lineOf) {
    auto where = [&](const Json* n) { return file + ":" + std::to_string(Line(lineOf, n)) + ": "; };
    if (!j.is_object()) {
        err = where(&j) + "a clip is an object {\"name\", \"length\", \"tracks\", \"events\"}";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->source = file;
    clip->name = defaultName;
    // The name is read ahead of the field loop because `bad` puts it into every message. The loop
    // itself only complains about a name of the wrong type.
    if (j.contains("name") && j["name"].is_string()) clip->name = j["name"].get<std::string>();
    // a bad part is reported and left out; the rest of the clip still plays
    auto bad = [&](const Json* n, const std::string& what) {
        BB_LOG_ERROR("{}clip '{}': {}; skipped", where(n), clip->name, what);
    };
    // Tells a given length of 0, which is kept, from a missing or refused one, which is replaced
    // by the last key time below.
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") {
            if (!v.is_string()) bad(&v, "'name' must be a text");
        } else if (key == "length") {
            float len = 0;
            if (!ReadFiniteFloat(v, len) || len < 0) bad(&v, "'length' must be a finite number of seconds >= 0");
            else {
                clip->length = len;
                hasLength = true;
            }
        } else if (key == "loop") {
            if (!v.is_boolean()) bad(&v, "'loop' must be true or false");
            else clip->loop = v.get<bool>();
        } else if (key == "tracks") {
            if (!v.is_array()) {
                bad(&v, "'tracks' must be an array");
                continue;
            }
            for (const auto& tj : v) {
                // The tests run left to right, each guarding the next: the path is looked up only
                // in an object that contains it. An empty path is allowed and means the animated
                // object itself.
                if (!tj.is_object() || !tj.contains("path") || !tj["path"].is_string()) {
                    bad(&tj, "a track is an object {\"path\": \"Child/Node\", \"position\": [...], ...}");
                    continue;
                }
                AnimationTrack track;
                track.path = tj["path"].get<std::string>();
                for (auto ti = tj.begin(); ti != tj.end(); ++ti) {
                    std::string e;
                    bool ok = true;
                    if (ti.key() == "path") continue;
                    AnimationTrack one;  // read into a scratch track so a bad key list leaves nothing half-read
                    if (ti.key() == "position") {
                        ok = ReadVectorKeys(ti.value(), one.position, e);
                        if (ok) track.position = std::move(one.position);
                    } else if (ti.key() == "rotation") {
                        ok = ReadVectorKeys(ti.value(), one.euler, e);
                        if (ok) track.euler = std::move(one.euler);
                    } else if (ti.key() == "quaternion") {
                        ok = ReadQuaternionKeys(ti.value(), one.rotation, e);
                        if (ok) track.rotation = std::move(one.rotation);
                    } else if (ti.key() == "scale") {
                        ok = ReadVectorKeys(ti.value(), one.scale, e);
                        if (ok) track.scale = std::move(one.scale);
                    } else {
                        ok = false;
                        e = "unknown track field";
                    }
                    if (!ok) bad(&ti.value(), "track '" + track.path + "' field '" + ti.key() + "': " + e);
                }
                // The track is added even if some of its fields were refused, so the good channels
                // still play.
                clip->tracks.push_back(std::move(track));
            }
        } else if (key == "events") {
            if (!v.is_array()) {
                bad(&v, "'events' must be an array");
                continue;
            }
            for (const auto& ej : v) {
                float time = 0;
                // Only the form is checked here. A time below 0 or past the clip's length is
                // stored as it stands, and Animator::Gather clamps it when playing.
                if (!ej.is_object() || !ej.contains("time") || !ReadFiniteFloat(ej["time"], time) || !ej.contains("function") ||
                    !ej["function"].is_string() || ej["function"].get<std::string>().empty()) {
                    bad(&ej, "an event is {\"time\": seconds, \"function\": \"Name\"}");
                    continue;
                }
                clip->AddEvent(time, ej["function"].get<std::string>());
            }
        } else {
            bad(&v, "unknown field '" + key + "'");
        }
    }
    // Must come before LastKeyTime, which reads only the last key of each list: keys written at 2
    // and then 0 would otherwise give a length of 0.
    clip->SortKeys();
    if (!hasLength) clip->length = clip->LastKeyTime();
    return clip;
}
}  // namespace

std::shared_ptr<AnimationClip> ParseAnimationClip(const std::string& text, const std::string& path,
                                                  const std::string& file) try {
    std::string err;
    auto doc = ParsePrefab(text, path, file, &err);  // the same JSON reader, with line numbers
    if (!doc) {
        BB_LOG_ERROR("{}", err);
        return nullptr;
    }
    // The default name is the part after the last slash, so "Anim/Walk" gives "Walk"; a path
    // without a slash is used whole.
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto clip = ClipFromJson(doc->root, file, base, err, [&](const Json* n) { return doc->LineOf(n); });
    if (!clip) BB_LOG_ERROR("{}", err);
    return clip;
} catch (const Json::exception& e) {
    BB_LOG_ERROR("{}: clip '{}': {}", file, path, e.what());
    return nullptr;
}

namespace {
std::string FileOf(const std::string& path) {
    // Falls back to the path itself, so messages have a name to show when no file is resolved.
    std::string f = TextAssets::ResolveFile(path);
    return f.empty() ? path : f;
}
}  // namespace

void InstallAnimLoaders() {
    // Later calls return at once, so the initialiser below, Animator::SetController and
    // RegisterAnimTypes may each call this in any order.
    static bool done = false;
    if (done) return;
    done = true;
    Resources::SetLoader<AnimationClip>([](const std::string& path) -> std::shared_ptr<AnimationClip> {
        // No text gives null without a message from here; a text that fails to parse is logged by
        // ParseAnimationClip.
        auto text = TextAssets::Load(path);
        if (!text) return nullptr;
        return ParseAnimationClip(*text, path, FileOf(path));
    });
    Resources::SetLoader<AnimatorController>([](const std::string& path) -> std::shared_ptr<AnimatorController> {
        auto text = TextAssets::Load(path);
        if (!text) return nullptr;
        return ParseAnimatorController(*text, path, FileOf(path));
    });
}

namespace {
// Anything that uses clips links this file, so the loaders are there before the first Load.
const bool g_loadersInstalled = (InstallAnimLoaders(), true);
}  // namespace

}  // namespace eng
