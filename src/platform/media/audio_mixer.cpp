/*
 * Builds a tree of volume groups from a flat list of paths, and works out the gain that a group
 * gives its sources. The setup list and the group list run in parallel: an index found in one by
 * path or parameter is used in the other. Gains are worked out anew at each call, so a changed
 * volume also reaches the groups below it without any update.
 */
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
      // A missing parent gives the size of the setup, and one that comes later its own index; both
      // are at least the number of groups built so far. With "Master" at 0, "Master/Music" at 1
      // passes.
      if (parent >= groups.size()) throw Error("the group {} must come after its parent", each.path);
      group->parent_ = groups[parent];
    }
    groups.push_back(group);
  }
  // Replaced only now, so that an error above leaves the old tree whole. Volumes set earlier do
  // not carry over to the new groups.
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
  // A group that exposes no volume has an empty parameter, so an empty name must not match it.
  if (parameter.empty() || exposed == setup_.end()) return false;
  groups_[exposed - setup_.begin()]->decibels_ = std::min(decibels, kLoudest);
  return true;
}

void Describe(TypeBuilder<AudioMixerGroup>& type) {
  type.About("One group of an audio mixer, which sets the volume of the sources that play into it or a group below it.")
      .Base<Object>();
}
OSTRADA_REGISTER_ENGINE(AudioMixerGroup);

void Describe(TypeBuilder<AudioMixer::GroupSetup>& type) {
  type.About("How a mixer file names one group and the parameter of its volume.")
      .Field("path", &AudioMixer::GroupSetup::path)
      .Note("Such as \"Master/Music\"; it comes after its parent's.")
      .Field("parameter", &AudioMixer::GroupSetup::parameter)
      .Note("The name of its volume; may be empty.");
}
OSTRADA_REGISTER_ENGINE(AudioMixer::GroupSetup);

void Describe(TypeBuilder<AudioMixer>& type) {
  type.About("A tree of sound groups, whose volumes it exposes as named parameters.")
      .Base<Object>()
      .Field("groups", &AudioMixer::Setup, &AudioMixer::SetSetup)
      .SceneOnly()
      .Method("FindMatchingGroups", &AudioMixer::FindMatchingGroups)
      .Parameters("part")
      .Note("The groups whose path contains that text.")
      .Method("SetFloat", &AudioMixer::SetFloat)
      .Parameters("parameter", "decibels")
      .Note("0 changes nothing and -80 is silence. False when no such parameter is exposed.");
}
OSTRADA_REGISTER_ENGINE(AudioMixer);

}  // namespace ostrada
