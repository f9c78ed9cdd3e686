#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/describe.h"

namespace ostrada {
namespace {

constexpr float kSilence = -80, kLoudest = 20;
constexpr float kDecibelsPerDecade = 20;

}  // namespace

float AudioMixerGroup::Gain() const {
  const float own = decibels_ > kSilence ? std::pow(10.0f, decibels_ / kDecibelsPerDecade) : 0;
  return parent_ ? own * parent_->Gain() : own;
}

void AudioMixer::SetSetup(std::vector<GroupSetup> setup) {
  std::vector<Ref<AudioMixerGroup>> groups;
  for (const GroupSetup& each : setup) {
    const Ref<AudioMixerGroup> group = Make<AudioMixerGroup>();
    const std::size_t slash = each.path.rfind('/');
    group->SetName(each.path.substr(slash + 1));
    if (slash != each.path.npos) {
      const std::size_t parent =
          std::ranges::find(setup, each.path.substr(0, slash), &GroupSetup::path) - setup.begin();
      if (parent >= groups.size()) throw Error("the group {} must come after its parent", each.path);
      group->parent_ = groups[parent];
    }
    groups.push_back(group);
  }
  setup_ = std::move(setup);
  groups_ = std::move(groups);
}

std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view part) const {
  std::vector<Ref<AudioMixerGroup>> found;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (setup_[i].path.find(part) != part.npos) found.push_back(groups_[i]);
  }
  return found;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const auto exposed = std::ranges::find(setup_, parameter, &GroupSetup::parameter);
  if (parameter.empty() || exposed == setup_.end()) return false;
  groups_[exposed - setup_.begin()]->decibels_ = std::min(decibels, kLoudest);
  return true;
}

void Describe(TypeBuilder<AudioMixerGroup>& type) { type.Base<Object>(); }
OSTRADA_REGISTER_ENGINE(AudioMixerGroup);

void Describe(TypeBuilder<AudioMixer::GroupSetup>& type) {
  type.Field("path", &AudioMixer::GroupSetup::path).Field("parameter", &AudioMixer::GroupSetup::parameter);
}
OSTRADA_REGISTER_ENGINE(AudioMixer::GroupSetup);

void Describe(TypeBuilder<AudioMixer>& type) {
  type.Base<Object>()
      .Field("groups", &AudioMixer::Setup, &AudioMixer::SetSetup)
      .SceneOnly()
      .Method("FindMatchingGroups", &AudioMixer::FindMatchingGroups)
      .Method("SetFloat", &AudioMixer::SetFloat);
}
OSTRADA_REGISTER_ENGINE(AudioMixer);

}  // namespace ostrada
