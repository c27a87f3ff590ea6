/*
 * Shows the result page of one pattern, first printed on the console and then announced in words.
 * ShowPatternPage fetches the page through PageFor from a table indexed by PatternId, draws the
 * graph, prints the texts and hands the same page to SayPatternPage. Both forms read one
 * PatternPage, so a changed text reaches both, but they differ on an empty attribute value: the
 * page prints the bare label, the speech leaves it out. The levels are read from the state and not
 * computed here, so they must be in place before the call.
 */
#include "report/pattern_pages.h"

#include <cstddef>
#include <string>

#include "console/print.h"
#include "console/spoken.h"
#include "report/profile_graph.h"
#include "report/text_report.h"

namespace vorlix {

namespace {

// The label fields, each 23 characters with the colon in the 22nd.
constexpr std::string_view kEmotions = "Emotions             : ";
// Four letters and 17 blanks fill the first 21 places, so the colon comes 22nd and the value
// follows the 23rd. On the page, where a label starts in column 3, the colon stands in column 24
// and the value starts in column 26.
constexpr std::string_view kGoal = "Goal                 : ";
// The label ends in "by", so a value has to be a phrase that can follow it, as in "How fast and
// how well they deliver".
constexpr std::string_view kJudges = "Judges others by     : ";
// Used by the pages with attributes other than the Achiever's. A value completes the "by" of the
// label, as "Charm, a sense of purpose and well-timed appeals" does; one that brings its own "By"
// needs kInfluencesNoBy, or the word would be both printed and spoken twice.
constexpr std::string_view kInfluences = "Influences others by : ";
// With kInfluences the longest label: 20 characters and a single blank before the colon. One more
// character would use up that blank, and SayPatternPage, which looks for a blank and a colon at
// the end of the label, would no longer strip the colon.
constexpr std::string_view kValue = "Organisational Value : ";
constexpr std::string_view kOveruses = "Overuses             : ";
// Values here, like those of kValue, open with a verb in the third person, as in "Gives way rather
// than face the problem". The filled-in pages keep to this, so a new text should too.
constexpr std::string_view kPressure = "Under Pressure       : ";
// Listed eighth on a page, so it is printed on row 14 + 8 = 22. A label has no row of its own: its
// place comes from the order in which the page lists its attributes.
constexpr std::string_view kFears = "Fears                : ";
// The Achiever page has "By" open the value instead; the colon stays put.
constexpr std::string_view kInfluencesNoBy = "Influences others    : ";

// The value of None serves as the number of pages, so None has to follow the real patterns in the
// enum. A new pattern goes before it and needs its page at the same position in Pages(). Too many
// pages for this count do not compile, but too few do: the array then ends in default pages
// without any text.
constexpr std::size_t kPageCount = static_cast<std::size_t>(PatternId::None);

// In PatternId order.
const std::array<PatternPage, kPageCount>& Pages() {
  // Built on the first call and kept until the program ends, so references to its pages stay
  // valid. A page is tied to its PatternId by position alone: two pages swapped would each show
  // for the wrong pattern, with no error. Each description entry is one printed row, broken by
  // hand. A page with attributes has room for 13 of them, since a 14th would land on row 15, where
  // the attributes start. std::nullopt prints nothing below the description, while eight empty
  // values print eight bare labels.
  static const std::array<PatternPage, kPageCount> pages = {{
      {
          "TIGHT PATTERN.",
          {
              "Your four points sit at exactly the same height, so",
              "no one style stands out from the others. A pattern",
              "like this often appears when something is weighing",
              "on you, whether from the past or from your present",
              "circumstances, and it says more about that strain",
              "than about your usual way of working.",
              "Such feelings often pass with time. We suggest you",
              "take the questionnaire again a little later on.",
          },
          std::nullopt,
      },
      {
          "OVER SHIFT PATTERN",
          {
              "All four points of your graph lie above the centre",
              "line. A result like this often means you were trying",
              "hard to come across well on every count at once.",
              "It can point to an inner tension, or to doubts about",
              "yourself that you cover by doing more than is asked.",
              "It says more about how you felt today than about",
              "your usual style. Please try the questionnaire again",
              "in a few days, when you can answer at a relaxed pace.",
          },
          std::nullopt,
      },
      {
          "INSPIRATIONAL PATTERN.",
          {
              "You usually know where you want things to end up,",
              "and you are skilled at bringing others round to it.",
              "You read people well and can sense what will move",
              "them, whether that is encouragement, a challenge",
              "or an appeal to their own interests.",
              "Your charm and confidence make you persuasive, and",
              "many people enjoy working with you. You set the goal",
              "first and then gather the support to reach it.",
              "The risk is that others come to feel steered rather",
              "than consulted. If people sense they have been used",
              "to serve a plan made without them, their goodwill",
              "fades. Sharing your aims openly and early helps to",
              "keep their trust.",
          },
          {{{
              {kEmotions, "Confident, and ready to take charge of a situation"},
              {kGoal, "Steering people and events towards your aims"},
              {kJudges, "How far they can help the plan you have in view"},
              {kInfluences, "Charm, a sense of purpose and well-timed appeals"},
              {kValue, "Rallies people and gets a project moving"},
              {kOveruses, "Pressing people to go along with your plans"},
              {kPressure, "Grows forceful and impatient with objections"},
              {kFears, "Losing control of people or of the outcome"},
          }}},
      },
      {
          "PERFECTIONIST PATTERN.",
          {
              "You are precise and systematic, and you take great",
              "care over the quality of everything you produce.",
              "You like clear procedures and keep to them, because",
              "they give you confidence that nothing is missed.",
              "Decisions take you time. You want to gather all the",
              "facts and be sure of them first, and you may delay",
              "when the information is incomplete or uncertain.",
              "You work best when expectations are clear and you",
              "know your work is valued. A word of reassurance",
              "from those around you helps you commit and move",
              "forward with confidence.",
          },
          {{{
              {kEmotions, "Careful and conscientious; uneasy with loose ends"},
              {kGoal, "Accuracy, stability and work done properly"},
              {kJudges, "How closely they keep to the agreed standards"},
              {kInfluences, "Attention to detail and reliable, accurate work"},
              {kValue, "Keeps quality high and procedures in good order"},
              {kOveruses, "Rules and checks, even where they slow things down"},
              {kPressure, "Becomes cautious and hesitant to commit"},
              {kFears, "Making mistakes, or having your work criticised"},
          }}},
      },
      {
          "CREATIVE PATTERN.",
          {
              "Two strong drives pull at you: one to get results",
              "and make things happen, the other to get them",
              "exactly right. Together they can produce original,",
              "high-quality work, and at times an inner tug of war.",
              "On small matters you decide quickly and move on.",
              "On large ones you slow down, gather information and",
              "weigh the options with care before you commit, so",
              "you may seem bold one day and reserved the next.",
              "You need freedom to explore and to try things in",
              "your own way. Close supervision and fixed routines",
              "tend to frustrate you, while room to plan, design",
              "and improve brings out your best and keeps you",
              "fully engaged.",
          },
          {{{
              {kEmotions, "Forceful at times, reserved at others"},
              {kGoal, "Originality, and results of real quality"},
              {kJudges, "The standards they set for themselves"},
              {kInfluences, "Fresh ideas and the drive to see them through"},
              {kValue, "Brings new approaches and sets high standards"},
              {kOveruses, "Bluntness, and a critical eye for others' work"},
              {kPressure, "Grows impatient and may seem cold or abrupt"},
              {kFears, "Being held back, or turning out work of poor quality"},
          }}},
      },
      {
          "ACHIEVER PATTERN.",
          {
              "You are driven from within and set demanding goals",
              "of your own. Your commitment goes to the targets you",
              "have chosen rather than to those handed to you, and",
              "you work steadily and hard to reach them.",
              "When a task matters, you would rather do it yourself",
              "than hand it on, partly because you trust your own",
              "standards most. This can leave you carrying too much.",
              "You expect your effort to be noticed, and you want",
              "rewards and recognition that match what you deliver.",
              "You do best where you can shape your own work and",
              "see clearly how your results are measured.",
          },
          {{{
              {kEmotions, "Restless when progress stalls; keen to prove yourself"},
              {kGoal, "Results you have chosen and can call your own"},
              {kJudges, "Whether they deliver concrete, measurable results"},
              {kInfluencesNoBy, "By taking responsibility and setting the pace"},
              {kValue, "Works independently and sees each task through"},
              {kOveruses, "Doing it all yourself rather than sharing the load"},
              {kPressure, "Takes over the work and grows short with others"},
              {kFears, "Being held back by people who do not pull their weight"},
          }}},
      },
      {
          "RESULT ORIENTATED.",
          {
              "You are self-assured and strongly driven, and you",
              "measure yourself by what you achieve. You are happy",
              "to take on difficult tasks that others would avoid,",
              "and you like to be the one who makes things happen.",
              "You decide quickly and move at a brisk pace. Routine",
              "work and slow processes frustrate you, and you can",
              "be impatient with people who need more time than you",
              "to reach a decision or finish a task.",
              "Your drive gets results. Taking a moment to explain",
              "your thinking and to listen to others will bring",
              "them along with you rather than leave them behind.",
          },
          {{{
              {kEmotions, "Confident and strong-willed; impatient with delay"},
              {kGoal, "Success, authority and clear, quick results"},
              {kJudges, "How fast and how well they deliver"},
              {kInfluences, "Strength of character and sheer determination"},
              {kValue, "Takes on tough assignments and drives them home"},
              {kOveruses, "Impatience, and the urge to take charge"},
              {kPressure, "Becomes demanding and reluctant to listen"},
              {kFears, "Losing control, or being seen to fail"},
          }}},
      },
      {
          "DEVELOPER PATTERN.",
          {
              "You are independent and forthright, and you like to",
              "find your own solutions. Problems do not put you off;",
              "they draw you in, and you tackle them with energy.",
              "You look for new challenges and lose interest once",
              "a task becomes routine. You prefer to set your own",
              "direction and may resist people who try to steer you.",
              "You hold yourself to high standards and expect the",
              "same from others, and you can be quick to point out",
              "where they fall short. Others may need you to",
              "explain your plans before they can follow them.",
          },
          {{{
              {kEmotions, "Self-reliant, with a strong wish to achieve"},
              {kGoal, "New opportunities and the freedom to pursue them"},
              {kJudges, "Their ability to meet your standards"},
              {kInfluences, "Finding answers and taking the lead on problems"},
              {kValue, "Tackles hard problems and opens up new ground"},
              {kOveruses, "Independence, and a tendency to go it alone"},
              {kPressure, "Works alone and becomes critical of others"},
              {kFears, "Routine, and having to depend on other people"},
          }}},
      },
      {
          "APPRAISER PATTERN.",
          {
              "You have a gift for taking a fresh idea and turning",
              "it into something that works in practice. You enjoy",
              "competing and like to win, yet you rarely push",
              "people around to get there. Instead you explain,",
              "persuade and bring others with you, so that they",
              "share your aim. You want your results to be seen",
              "and valued, and you take pride in a job well made.",
          },
          {{{
              {kEmotions, "Competitive and eager to see your ideas succeed"},
              {kGoal, "Winning, and seeing a good idea put to real use"},
              {kJudges, "How well they turn ideas into working results"},
              {kInfluences, "Persuasion, example and a clear picture of the goal"},
              {kValue, "Carries new ideas through to practical outcomes"},
              {kOveruses, "Competitiveness, and the wish to come out on top"},
              {kPressure, "Grows impatient and critical of slow progress"},
              {kFears, "Losing, or having your work go unnoticed"},
          }}},
      },
      {
          "PERSUADER PATTERN",
          {
              "You work well with people and are good at winning",
              "them over. You combine a friendly, open manner with",
              "a clear sense of what you want to achieve, and you",
              "use the first to help you reach the second.",
              "You enjoy variety and prefer work that keeps you in",
              "touch with others. Routine tasks done alone soon",
              "lose their appeal, while meeting people and taking",
              "on new projects bring out your best.",
              "Your optimism is a strength, but it can lead you to",
              "expect too much of people or of a plan. Checking the",
              "details before you commit will serve you well.",
          },
          {{{
              {kEmotions, "Trusting and optimistic; keen to be liked"},
              {kGoal, "Influence, recognition and a variety of tasks"},
              {kJudges, "How well they speak up and get things moving"},
              {kInfluences, "Friendliness, enthusiasm and a persuasive manner"},
              {kValue, "Wins support and represents the team with flair"},
              {kOveruses, "Enthusiasm, and faith in people's promises"},
              {kPressure, "Talks more, promises more and loses sight of detail"},
              {kFears, "Routine, isolation and losing people's approval"},
          }}},
      },
      {
          "AGENT PATTERN.",
          {
              "You care about getting the work done and about the",
              "people doing it, and you manage to keep both in view.",
              "Colleagues find you a good listener: you take time",
              "to understand their concerns and offer practical",
              "help and encouragement when they need it.",
              "You are also a capable organiser. You like to see",
              "plans, roles and timetables set out clearly, and you",
              "help a group work together smoothly towards them.",
              "Open conflict is what you find hardest. You may put",
              "off a difficult conversation or give way to keep the",
              "peace, even when a frank word would serve everyone",
              "better in the end.",
          },
          {{{
              {kEmotions, "Warm and accepting; uneasy when there is friction"},
              {kGoal, "Being accepted and keeping the group in harmony"},
              {kJudges, "Their loyalty and their willingness to help"},
              {kInfluences, "Understanding, friendliness and steady support"},
              {kValue, "Holds teams together and keeps the work organised"},
              {kOveruses, "Kindness, to the point of avoiding hard decisions"},
              {kPressure, "Gives way rather than face the problem"},
              {kFears, "Conflict, and losing the goodwill of others"},
          }}},
      },
      {
          "COUNSELOR PATTERN.",
          {
              "People come to you with their problems, and they",
              "usually leave feeling better. You are warm, patient",
              "and easy to talk to, and you have a real knack for",
              "helping others find their way through difficulties.",
              "You prefer to lead by agreement. When something has",
              "to be done, you tend to suggest and hint rather than",
              "give a direct instruction, which some people may",
              "miss or take less seriously than you meant.",
              "You put relationships first and give generously of",
              "your time, so deadlines can slip. A colleague who",
              "keeps an eye on dates and priorities can be a great",
              "help to you.",
          },
          {{{
              {kEmotions, "Warm, patient and attentive to how others feel"},
              {kGoal, "Friendship, trust and being appreciated"},
              {kJudges, "Their warmth and the way they treat people"},
              {kInfluences, "Personal interest, listening and encouragement"},
              {kValue, "Steadies people and helps them resolve problems"},
              {kOveruses, "Tolerance, and an indirect way of giving orders"},
              {kPressure, "Becomes too accommodating and avoids firm answers"},
              {kFears, "Letting people down or pressing them too hard"},
          }}},
      },
      {
          "SPECIALIST PATTERN.",
          {
              "You are considerate, patient and steady. People can",
              "rely on you to keep an even temper and to see a job",
              "through at a sensible, consistent pace.",
              "You do your best work in a settled setting, where",
              "you know what is expected of you and can build skill",
              "and depth over time. Colleagues value your loyalty",
              "and the calm you bring to a busy team.",
              "Consistency matters to you, and you prefer methods",
              "that have proved themselves. Sudden change can",
              "unsettle you, and you may resist it at first.",
              "Given notice, clear reasons and time to adjust, you",
              "adapt well, and you can then help others to settle",
              "into the new way too.",
          },
          {{{
              {kEmotions, "Calm and even-tempered; slow to show strong feeling"},
              {kGoal, "Stability, and a steady, familiar way of working"},
              {kJudges, "Their reliability and consistency"},
              {kInfluences, "Patience, dependability and a steady example"},
              {kValue, "Keeps work running smoothly and reliably"},
              {kOveruses, "Caution about change, and loyalty to old ways"},
              {kPressure, "Goes quiet and holds to the familiar routine"},
              {kFears, "Sudden change and the loss of security"},
          }}},
      },
      {
          "OBJECTIVE THINKER",
          {
              "You think critically and base your views on facts",
              "and evidence rather than feelings. You check data,",
              "weigh the arguments and reach your conclusions with",
              "care, and you are seldom swayed by enthusiasm alone.",
              "You like to be well prepared. Before you speak or",
              "act, you make sure of your ground, not least because",
              "you dislike being caught out or looking foolish.",
              "You are most at ease among people who think the way",
              "you do, and you may keep a polite distance from",
              "those whose approach feels loose or emotional.",
          },
          {{{
              {kEmotions, "Reserved; may hide worries behind a calm manner"},
              {kGoal, "Being right, and being seen to be right"},
              {kJudges, "Their logic and the facts behind their views"},
              {kInfluences, "Evidence, careful reasoning and sound argument"},
              {kValue, "Checks the facts and keeps quality high"},
              {kOveruses, "Analysis, at the cost of timely decisions"},
              {kPressure, "Worries, withdraws and holds firmly to the rules"},
              {kFears, "Looking foolish, or acting without enough facts"},
          }}},
      },
      {
          "INVESTIGATOR PATTERN",
          {
              "You are analytical and objective, and you approach",
              "problems calmly and methodically. Once you have set",
              "your course you hold to it with quiet determination.",
              "Technical and complex tasks suit you well. You dig",
              "into the detail, test your ideas against the facts",
              "and keep going until you have an answer that holds.",
              "You prefer to work on your own or in a small group,",
              "and you say what you think in few words. Others may",
              "find you blunt or distant at first, though you mean",
              "no offence. A little more warmth in the way you",
              "share your views can help them hear you.",
          },
          // The label fields alone: this page gives its profile in the
          // description and keeps only the headings below it.
          {{{
              {kEmotions, ""},
              {kGoal, ""},
              {kJudges, ""},
              {kInfluences, ""},
              {kValue, ""},
              {kOveruses, ""},
              {kPressure, ""},
              {kFears, ""},
          }}},
      },
      {
          "UNDER-SHIFT PATTERN.",
          {
              "All the points of your graph lie below the centre",
              "line. This can happen when you are unsure of who you",
              "are or what you want at the moment, so that none of",
              "the four styles feels truly like your own.",
              "It may reflect a period of change or uncertainty in",
              "your life, and if so it is likely to be temporary.",
              "It is not a judgement of you as a person.",
              "Please repeat the questionnaire in a few days' time,",
              "answering quickly with the first choice that comes",
              "to mind. The result may then be much clearer.",
          },
          std::nullopt,
      },
  }};
  // Every caller shares this one table; being const, it can be read through the reference but not
  // changed for the others.
  return pages;
}

// The page in words: the title, what the graph shows (each factor named,
// with the explanation the text report gives it, and its level), the
// description and the attribute lines that have a value.
void SayPatternPage(Console& console, const ProfileState& state, const PatternPage& page) {
  // Each Announce call carries one unit: the title, one factor, the whole description or one
  // attribute. The order follows the page from the title down to the attribute lines, with the
  // graph put into words in between.
  console.Announce(Spoken(page.title));
  // The graph is told from the levels in the state, not from what was drawn, so this works without
  // any knowledge of the drawing. The factors come in the order of kFactors.
  for (const Factor f : kFactors) {
    const FactorWords& name = FactorWordsOf(f);
    // With the name "Dominance", the letter "D" and a level of 5, the text begins "Dominance (D),
    // level 5 of 6: " and ends with the explanation. ToIndex supplies a whole number, since
    // std::to_string would turn a floating-point 5 into "5.000000". The 6 is part of the wording
    // and not read from the state, so a change of the scale has to be made here as well.
    console.Announce(std::string(name.name) + " (" + std::string(name.letter) + "), level " +
                     std::to_string(ToIndex(state.levels[f])) +
                     " of 6: " + std::string(name.explanation));
  }
  // The description is broken to fit the page, so a sentence can run over several entries, such as
  // "Your four points sit at exactly the same height, so" and "no one style stands out from the
  // others." Passing all entries together keeps them in one announcement; a call for each would
  // cut the sentences apart.
  console.Announce(SpokenLines(page.description));
  // The tight, over shift and under-shift pages have no attributes and are finished here. The test
  // has to come before the loop, because dereferencing an empty optional is undefined behaviour.
  if (!page.attributes) return;
  // Takes the attributes in the order the page lists them, which is also their order from row 15
  // down. The loop follows the container and needs no count, unlike the printing loop in
  // ShowPatternPage.
  for (const PatternAttribute& attribute : *page.attributes) {
    // The value is converted before the label because it decides whether the line is spoken at
    // all. Testing the converted text also skips a value of which Spoken leaves nothing.
    const std::string value = Spoken(attribute.value);
    // This is the case of the Investigator page, which has eight labels with empty values.
    // Announcing the labels alone would tell the listener nothing, so that page ends with its
    // description when spoken.
    if (value.empty()) continue;
    // The test below relies on the converted label: the constant itself ends in a colon and a
    // blank, so it would not match " :".
    std::string label = Spoken(attribute.field);  // "Goal :"
    // "Goal :" has 6 characters, so erasing from position 6 - 2 = 4 leaves "Goal". The test guards
    // the subtraction: a label without this ending would lose its last two characters, and for one
    // shorter than two the unsigned result would wrap round and make erase throw.
    if (label.ends_with(" :")) label.erase(label.size() - 2);
    // Puts the colon back without the blank before it, as in "Goal: Success, authority and clear,
    // quick results". On the Achiever page this gives "Influences others: By taking responsibility
    // and setting the pace".
    console.Announce(label + ": " + value);
  }
}

}  // namespace

// Returns a reference into the shared table, so nothing is copied and the caller owns nothing. It
// stays valid for as long as the table does, which is to the end of the program.
const PatternPage& PageFor(PatternId pattern) {
  // PatternId::None equals the size of the table, one past the last page, so at() throws
  // std::out_of_range for it, where [] would read beyond the array. A caller needs a real pattern
  // before asking for its page.
  return Pages().at(static_cast<std::size_t>(pattern));
}

// Lays the page out in fixed places: the title on row 1, the description from row 2 down and the
// attributes on rows 15 to 22. Nothing here measures or wraps a text, so whether it fits depends
// on the lengths kept in the table. The state is only read.
void ShowPatternPage(Console& console, const ProfileState& state, PatternId pattern) {
  // Looked up before anything is drawn: for PatternId::None this throws, and no half-finished page
  // is left on the console.
  const PatternPage& page = PageFor(pattern);
  // Comes before the texts, so that wherever the two might meet the text is written last. Drawn
  // later, the graph could cover lines already printed.
  DrawProfileGraph(console, state);

  // The column is fixed and not worked out from the length, so titles are aligned at their start
  // and not centred: "AGENT PATTERN." and "INSPIRATIONAL PATTERN." both begin in column 35.
  PrintLine(console, 1, 35, page.title);

  // Converted to float to match the loop variable, which also serves to work out the row. Small
  // whole numbers are exact in a float, so the comparison with i still holds on the last line and
  // none is dropped.
  const auto lines = static_cast<float>(page.description.size());
  // i counts from 1 and is both the number of the line and its distance below the title. For the 8
  // lines of the tight pattern it runs from 1 to 8; an empty description would print nothing.
  for (float i = 1; i <= lines; i += 1) {
    PrintLine(console, 1 + i, 25, page.description[ToIndex(i) - 1]);
  }

  // A page without attributes gets no labels either, so this function prints nothing on rows 15 to
  // 22 for it. As in SayPatternPage, the optional may be dereferenced only after this test.
  if (page.attributes) {
    // The 8 is the number of attributes given by each page that has them. A ninth would need this
    // bound raised as well: SayPatternPage would announce it, but it would be missing from the
    // printed page.
    for (float j = 1; j <= 8; j += 1) {
      // j counts from 1 like i above, so attribute 1 is element 0.
      const PatternAttribute& attribute = (*page.attributes)[ToIndex(j) - 1];
      // The second attribute, for example, goes to row 14 + 2 = 16. The label fills 23 columns
      // from column 3, so the value starts in column 26, and one of 54 characters, such as the
      // Achiever's last, ends in column 79. An empty value is not skipped: that is how the
      // Investigator page gets its bare headings. The conversions are there because two
      // string_views cannot be joined with +.
      PrintLine(console, 14 + j, 3, std::string(attribute.field) + std::string(attribute.value));
    }
  }
  // Runs for every page, with or without attributes, and after all the printing. It gets the same
  // page and state as the printed form, so the two cannot describe different results.
  SayPatternPage(console, state, page);
}

}  // namespace vorlix
