#pragma once

#include <span>

#include "race/learning/Choice.h"

namespace tk::race {

/// A question zone: three answers, and the question in writing and in speech.
class Question : public Component {
public:
    Choices answers;
    std::string questionTitle;
    int goodAnswer = 0;
    std::vector<AudioClip> audio;  ///< to be played one after another

    void setAnswers(int good);
    int getGoodAnswer() const { return goodAnswer; }
    void setQuestionTitle(std::string s) { questionTitle = std::move(s); }
    const std::string& getQuestionTitle() const { return questionTitle; }
    void setAudioClip(std::vector<AudioClip> clips) { audio = std::move(clips); }
    const std::vector<AudioClip>& getAudioClip() const { return audio; }

    /// The last correct answer's object, or a new empty one when no answer is correct.
    SceneObject& getGoodAnswerZone() const;
};

/// Fills the question zones from its table, and the number signs with numbers to recognise.
class QuestionManager : public Component {
public:
    struct Row {
        const char* questionTitle;
        std::array<int, 3> answerGroup;
        int goodAnswers;
        std::vector<int> parts;  ///< entries of `audios`
        int number = 0;          ///< spoken after the parts, unless 0
    };
    static std::span<const Row> Table();

    static inline Singleton<QuestionManager> instance;

    std::vector<Ref<Question>> questionsZone;
    std::vector<Ref<SceneObject>> numberGO;            ///< each carries a Choice
    std::vector<AudioClip> audios;                     ///< the eight parts that questions are made of
    std::vector<AudioClip> numbers_audios;             ///< "one" to "ten"
    std::vector<Ref<SceneObject>> goodAnswersObjects;  ///< one for each zone

    void setNewQuestions();
    void setRecognizeNumbers();
    void getCorrectAnswerObjects();

private:
    void Start() override { instance = this; }
    void Ask(Question& zone, const Row& row) const;
};

}  // namespace tk::race
