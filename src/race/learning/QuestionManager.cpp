/*
 * Draws table rows for the question zones and turns them into numerals, correctness flags and
 * lists of clips. setNewQuestions fills the zones first and collects the correct answers' objects
 * afterwards, since that search relies on the flags. setRecognizeNumbers gives the signs random
 * numbers, independently of the questions. Both paths have the GameManager, if there is one, store
 * its default size after the change.
 */
#include "race/learning/QuestionManager.h"

#include "race/flow/GameManager.h"

namespace tk::race {
namespace {

void StoreDefaultSize() {
    if (GameManager::instance) GameManager::instance->StoreDefaultSize();
}

}  // namespace

// Compares the numbers that the answers hold at this moment, so setChoice must run on them first;
// the flags do not follow later changes.
void Question::setAnswers(int good) {
    goodAnswer = good;
    for (const auto& answer : answers) {
        if (answer) answer->setCorrectAnswer(answer->number == good);
    }
}

// Searches backwards to find the last correct answer. Each call that finds none adds another
// object to the scene.
SceneObject& Question::getGoodAnswerZone() const {
    const auto correct = std::find_if(answers.rbegin(), answers.rend(),
                                      [](const auto& answer) { return answer && answer->isCorrectAnswer; });
    return correct != answers.rend() ? (*correct)->object() : scene().Create("No correct answer");
}

// A row's good answer must also stand in its group, or no answer of the zone will be marked
// correct.
std::span<const QuestionManager::Row> QuestionManager::Table() {
    static const Row rows[] = {
        {R"(Pick the number "one" ?)", {1, 2, 3}, 1, {0}, 1},
        {R"(Pick the number "two" ?)", {2, 3, 1}, 2, {0}, 2},
        {R"(Pick the number "three" ?)", {1, 3, 2}, 3, {0}, 3},
        {R"(Pick the number "four" ?)", {1, 4, 5}, 4, {0}, 4},
        {R"(Pick the number "five" ?)", {2, 5, 3}, 5, {0}, 5},
        {R"(Pick the number "six" ?)", {5, 6, 7}, 6, {0}, 6},
        {R"(Pick the number "seven" ?)", {9, 1, 7}, 7, {0}, 7},
        {R"(Pick the number "eight" ?)", {4, 8, 3}, 8, {0}, 8},
        {R"(Pick the number "nine" ?)", {7, 8, 9}, 9, {0}, 9},
        {R"(Pick the number "ten" ?)", {0, 10, 1}, 10, {0}, 10},
        {"Which number is missing : 5, 6, _, 8 ?", {7, 9, 4}, 7, {1, 5}},
        {"Which number is missing : _, 2, 3 ?", {0, 1, 4}, 1, {1, 5}},
        {"Which number is one more than 1 ?", {5, 2, 4}, 2, {2, 6}, 1},
        {"Which number is one more than 2 ?", {3, 1, 4}, 3, {2, 6}, 2},
        {"Which number is one less than 3 ?", {2, 1, 5}, 2, {2, 7}, 3},
        {"Which number is one less than 5 ?", {3, 1, 4}, 4, {2, 7}, 5},
        {"Which number comes next : 1, 2, _ ?", {3, 1, 4}, 3, {3}},
        {"Which number comes next : 1, 2, 3, 4, _ ?", {2, 4, 5}, 5, {3}},
        {"How many hearts are there : ♥♥♥♥ ?", {2, 4, 5}, 4, {4}},
        {"How many hearts are there : ♥ ?", {2, 3, 1}, 1, {4}},
        {"How many hearts are there : ♥♥♥ ?", {3, 4, 5}, 3, {4}},
    };
    return rows;
}

void QuestionManager::setNewQuestions() {
    for (const auto& zone : questionsZone) {
        // Rows are drawn independently, so two zones may get the same question.
        if (zone) Ask(*zone, Table()[Rng().Index(Table().size())]);
    }
    getCorrectAnswerObjects();
}

void QuestionManager::Ask(Question& zone, const Row& row) const {
    zone.setQuestionTitle(row.questionTitle);
    Log("question : {}", row.questionTitle);
    // Stops at the shorter list; answers beyond the third keep their old number, yet setAnswers
    // still judges them.
    for (std::size_t j = 0; j < std::min(zone.answers.size(), row.answerGroup.size()); ++j) {
        if (zone.answers[j]) zone.answers[j]->setChoice(row.answerGroup[j], false);
    }
    zone.setAnswers(row.goodAnswers);

    std::vector<AudioClip> spoken;
    // Parts count from 0, ForNumber from 1. "Which number is one more than 1 ?" has parts {2, 6}
    // and number 1, so it speaks audios[2], audios[6] and then numbers_audios[0].
    for (const int part : row.parts) spoken.push_back(ForNumber(audios, part + 1));
    if (row.number != 0) spoken.push_back(ForNumber(numbers_audios, row.number));
    zone.setAudioClip(std::move(spoken));
}

void QuestionManager::setRecognizeNumbers() {
    for (const auto& sign : numberGO) {
        Choice* choice = sign ? sign->Get<Choice>() : nullptr;
        if (!choice) continue;
        choice->setChoice(Rng().Between(1, 10), false);
        choice->setAudio(ForNumber(numbers_audios, choice->number));
    }
    StoreDefaultSize();
}

void QuestionManager::getCorrectAnswerObjects() {
    goodAnswersObjects.clear();
    for (const auto& zone : questionsZone) {
        if (!zone) continue;
        goodAnswersObjects.emplace_back(zone->getGoodAnswerZone());
        StoreDefaultSize();
    }
}

}  // namespace tk::race
