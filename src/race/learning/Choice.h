#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"

namespace tk::race {

/// An answer to drive through: a numeral, or a picture of that many things.
class Choice : public Component {
public:
    AudioClip audio;             ///< its number, spoken
    Ref<SceneObject> particles;  ///< the hint that cheering brings out
    Ref<SpriteRenderer> img;
    Ref<Label> txtZone;  ///< found among the children
    int number = 0;
    bool isCorrectAnswer = false;

    /// `b` shows the picture in place of the numeral.
    void setChoice(int n, bool b);
    int getChoice() const { return number; }
    void setCorrectAnswer(bool correct) { isCorrectAnswer = correct; }
    bool getCorrectAnswer() const { return isCorrectAnswer; }
    void setAudio(const AudioClip& clip) { audio = clip; }
    void setImage(const Sprite& sprite);

    /// The answer that a trigger belongs to. Null when there is none, or its text is no number.
    static Choice* Of(const Collider& trigger);

private:
    void Start() override;

    bool unreadable = false;
};

using Choices = std::vector<Ref<Choice>>;

/// The entry for the number `n` in a list that begins with 1; an empty one when the list has none.
template <class Entry>
Entry ForNumber(const std::vector<Entry>& entries, int n) {
    return n >= 1 && n <= std::ssize(entries) ? entries[n - 1] : Entry{};
}

}  // namespace tk::race
