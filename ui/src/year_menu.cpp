// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/year_menu.hpp"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/year_chart.hpp"
#include "files/whole_file.hpp"
#include "form/entered_clock.hpp"
#include "gps/receiver.hpp"
#include "gpx/route_file.hpp"
#include "ui/chart_window.hpp"
#include "ui/height_dialog.hpp"
#include "ui/moon_window.hpp"
#include "ui/printing.hpp"
#include "ui/secondary_window.hpp"
#include "ui/stars_window.hpp"
#include "ui/text.hpp"
#include "ui/voyage_window.hpp"
#include "ui/zone_dialog.hpp"
#include "voyage/plan.hpp"
#include "voyage/voyage.hpp"
#include "year/human_lines.hpp"
#include "year/precise_days.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"
#include "zones/time_zone.hpp"

namespace sunrise::ui {
namespace {

using form::Field;
using form::Label;

// Builds the main window's popup menu and carries out its commands. The chart, year CSV, Moon and
// stars commands check the entered fields first and end in a window or a saved file; the voyage
// command works from a route file, and the GPS command fills the fields. clock_ and method_ hold
// the choices the computations use. Picking a rule only announces it, and the clock changes when
// setClock is called, while picking a method stores it at once and then announces it. Refusals go
// to the sunrise line or out as signals.
constexpr std::string_view kFirstOfMonth = "1";
constexpr std::string_view kMoonYearsMessage =
    "Луну считаем по григорианскому календарю с -4799 по 9999 год!";
constexpr std::string_view kStarsYearsMessage =
    "Звёзды считаем по григорианскому календарю с -4799 по 9999 год!";

QString chooseWithDialog(QWidget* parent, const QString& title, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, title, suggested, QStringLiteral("CSV (*.csv)"));
}

// A window of this kind that shows what a new one would: it comes forward
// instead, and true is returned.
template <class Window, class Same>
bool bringSameForward(QWidget& owner, Same same) {
  // Only windows opened with the owner as their direct parent are found, so each command here
  // passes &window_ as the parent.
  for (Window* open : owner.findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
    // A closed window that deletes itself remains a child until the event loop gets to it; the
    // visibility test passes over such a window.
    if (open->isVisible() && same(*open)) {
      bringForward(*open);
      return true;
    }
  }
  return false;
}

// The route's problem in the window's words: its numbers with the window's
// separator, and what the file should hold where a cell could not be read.
std::string routeProblemText(voyage::RouteError error, std::string_view separator) {
  using voyage::RouteProblem;
  if (error.problem == RouteProblem::TooFast) {
    // error is this function's own copy, so changing its text does not reach the caller.
    std::string& speed = error.second;
    // The search goes on behind the inserted separator. With "31.5" and a comma the point at 2 is
    // replaced and the search resumes at 3. Without that step a separator that is itself a point
    // would be found again forever.
    for (std::size_t at = speed.find('.'); at != std::string::npos; at = speed.find('.', at)) {
      speed.replace(at, 1, separator);
      at += separator.size();
    }
  }
  // Built after the replacement, so that the message can take up the changed number.
  std::string text = error.russianMessage();
  switch (error.problem) {
    case RouteProblem::Time:
      return text + ", например 2026-06-16T14:12Z";
    case RouteProblem::Latitude:
      return text + ", например 58 30.0 N";
    case RouteProblem::Longitude:
      return text + ", например 005 00.0 E";
    case RouteProblem::Zone:
      return text + ", например +3";
    default:
      return text;
  }
}

// The choice as the command line's options name it: none under the default,
// whose outputs name no method.
std::optional<year::MethodChoice> noteOf(const year::MethodChoice& method) {
  if (method == year::MethodChoice{}) return std::nullopt;
  return method;
}

QString chooseRouteWithDialog(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("План рейса"), QDir::homePath(),
                                      QStringLiteral("Маршрут (*.csv *.gpx);;Все файлы (*)"));
}

QString chooseZoneWithDialog(QWidget* parent, const QString& current) {
  QStringList names;
  for (const std::string& name : zones::timeZoneNames()) names << toQString(name);
  ZoneDialog dialog(names, current, parent);
  // Cancelling gives an empty string, which chooseRule takes as no choice.
  return dialog.exec() == QDialog::Accepted ? dialog.chosenZone() : QString();
}

}  // namespace

YearMenu::YearMenu(QWidget& window, form::WindowState& state, QWidget& background,
                   std::vector<QWidget*> resultLines)
    : QObject(&window),
      window_(window),
      state_(state),
      background_(background),
      resultLines_(std::move(resultLines)),
      menu_(new QMenu(&window)),
      chooseFile_(chooseWithDialog),
      today_([] { return QDate::currentDate(); }),
      chooseRoute_(chooseRouteWithDialog),
      chooseHeight_([](QWidget* parent, double metres, const std::string& separator) {
        return askHeightOfEye(parent, metres, separator);
      }),
      chooseZone_(chooseZoneWithDialog) {
  setObjectName(QStringLiteral("YearMenu"));
  menu_->setObjectName(QStringLiteral("YearMenuPopup"));
  QAction* chart = menu_->addAction(QStringLiteral("&График светлого времени года…"));
  chart->setObjectName(QStringLiteral("ChartAction"));
  connect(chart, &QAction::triggered, this, &YearMenu::showChart);
  QAction* csv = menu_->addAction(QStringLiteral("&Сохранить год в CSV…"));
  csv->setObjectName(QStringLiteral("CsvAction"));
  connect(csv, &QAction::triggered, this, &YearMenu::saveCsv);
  QAction* voyagePlan = menu_->addAction(QStringLiteral("&План рейса…"));
  voyagePlan->setObjectName(QStringLiteral("VoyageAction"));
  connect(voyagePlan, &QAction::triggered, this, &YearMenu::openVoyage);
  QAction* moon = menu_->addAction(QStringLiteral("&Луна…"));
  moon->setObjectName(QStringLiteral("MoonAction"));
  connect(moon, &QAction::triggered, this, &YearMenu::showMoon);
  QAction* gps = menu_->addAction(QStringLiteral("Позиция по &GPS"));
  gps->setObjectName(QStringLiteral("GpsAction"));
  connect(gps, &QAction::triggered, this, &YearMenu::takeGpsPosition);
  QAction* stars = menu_->addAction(QStringLiteral("&Звёзды в сумерки…"));
  stars->setObjectName(QStringLiteral("StarsAction"));
  connect(stars, &QAction::triggered, this, &YearMenu::showStars);
  QMenu* summer = menu_->addMenu(QStringLiteral("Л&етнее время"));
  summer->setObjectName(QStringLiteral("SummerRuleMenu"));
  summer->menuAction()->setObjectName(QStringLiteral("SummerRuleAction"));
  // An action group is exclusive by default: checking one rule unchecks the others.
  auto* rules = new QActionGroup(summer);
  // item refers to the member pointer, so that setClock can reach the action later. The rule is
  // captured by value in the connection, which outlives this call.
  const auto addRule = [&](QAction*& item, const char* name, const QString& text,
                           core::ClockRule rule) {
    item = summer->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    rules->addAction(item);
    // Connected to triggered, not toggled: setChecked in setClock does not fire it, so showing a
    // clock never announces a rule as if the user had picked it.
    connect(item, &QAction::triggered, this, [this, rule] { chooseRule(rule); });
  };
  addRule(lastSundaysItem_, "LastSundaysAction",
          QStringLiteral("С &последнего воскресенья марта по последнее октября"),
          core::ClockRule::LastSundays);
  addRule(noSummerItem_, "NoSummerAction", QStringLiteral("&Нет: летний час, как введён, весь год"),
          core::ClockRule::TypedSummer);
  addRule(zoneItem_, "ZoneAction", QStringLiteral("По &зоне…"), core::ClockRule::ZoneClock);
  // Has to come after the three rule items are made, because it writes to all of them. It shows
  // the clock the menu starts with.
  setClock(clock_);
  menu_->addSeparator();
  precise_ = menu_->addAction(QStringLiteral("&Точный метод (ERFA)"));
  precise_->setObjectName(QStringLiteral("PreciseAction"));
  precise_->setCheckable(true);
  // triggered hands over the new check state, which becomes the argument of choosePrecise.
  connect(precise_, &QAction::triggered, this, &YearMenu::choosePrecise);
  QAction* height = menu_->addAction(QStringLiteral("В&ысота глаза…"));
  height->setObjectName(QStringLiteral("HeightAction"));
  connect(height, &QAction::triggered, this, &YearMenu::chooseHeightOfEye);
  moonLines_ = menu_->addAction(QStringLiteral("Л&уна в результатах"));
  moonLines_->setObjectName(QStringLiteral("MoonLinesAction"));
  moonLines_->setCheckable(true);
  connect(moonLines_, &QAction::triggered, this, &YearMenu::chooseMoonLines);
  menu_->addSeparator();
  background_.installEventFilter(this);
}

// Stores the clock and brings the rule items into line with it, emitting nothing itself. The zone
// item also carries the name of the zone: with Europe/Moscow it reads "По зоне Europe/Moscow…".
void YearMenu::setClock(const core::DayClock& clock) {
  clock_ = clock;
  // An unknown rule leaves this item unchecked even when the rule field says LastSundays.
  lastSundaysItem_->setChecked(!clock.fromZone() && clock.rule == core::ClockRule::LastSundays &&
                               !clock.unknownRule);
  noSummerItem_->setChecked(clock.rule == core::ClockRule::TypedSummer);
  zoneItem_->setChecked(clock.fromZone());
  zoneItem_->setText(clock.fromZone()
                         ? QStringLiteral("По &зоне %1…").arg(toQString(clock.zone->name()))
                         : QStringLiteral("По &зоне…"));
}

// Turns the picked item into the text form of the rule and announces it. By then the click has
// already moved the check mark, which is why a cancelled zone choice has to put it back through
// setClock.
void YearMenu::chooseRule(core::ClockRule rule) {
  std::string chosen;
  if (rule == core::ClockRule::LastSundays) chosen = core::kLastSundaysRule;
  if (rule == core::ClockRule::TypedSummer) chosen = core::kNoSummerRule;
  if (rule == core::ClockRule::ZoneClock) {
    const QString current = clock_.zone ? toQString(clock_.zone->name()) : QString();
    const QString zone = chooseZone_(&window_, current);
    if (zone.isEmpty()) {
      // Nothing chosen: the items show the clock that stands.
      setClock(clock_);
      return;
    }
    // The zone's rule is a fixed prefix followed by the zone name, so one string carries both.
    chosen = std::string(core::kZoneClockRulePrefix) + toUtf8(zone);
  }
  // clock_ is still the old one here; it stays so until setClock is called with the new clock.
  emit ruleChosen(chosen);
}

// Returning false lets the event go on to its usual handling; true ends it here, after the menu
// has been opened.
bool YearMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &background_ || event->type() != QEvent::ContextMenu) return false;
  // A right click that no item took comes here: on the background itself or
  // on a label. Of the labels only the result lines open the menu.
  const auto* request = static_cast<QContextMenuEvent*>(event);
  // The position is in the background's own coordinates, even for a click on a label, since Qt
  // maps it when it passes the event up to the parent. The result is null where no child stands.
  QWidget* under = background_.childAt(request->pos());
  const bool resultLine =
      std::find(resultLines_.begin(), resultLines_.end(), under) != resultLines_.end();
  // Null means the bare background, which opens the menu as a result line does. Any other child
  // keeps it closed.
  if (under && !resultLine) return false;
  popup(request->globalPos());
  return true;
}

// Stores the choice and sets the two check marks without emitting anything. The height of eye has
// no mark in the menu and lives only in method_.
void YearMenu::setMethod(const year::MethodChoice& method) {
  method_ = method;
  precise_->setChecked(method.method == year::Method::Precise);
  moonLines_->setChecked(method.moon);
}

void YearMenu::choosePrecise(bool precise) {
  // Starting from a copy of the current choice keeps the height of eye and the Moon setting as
  // they were.
  year::MethodChoice chosen = method_;
  chosen.method = precise ? year::Method::Precise : year::Method::Classic;
  setMethod(chosen);
  emit methodChosen(method_);
}

void YearMenu::chooseHeightOfEye() {
  const std::optional<double> metres =
      chooseHeight_(&window_, method_.heightOfEye.metres(), separator_);
  // A cancelled dialog and an unchanged height both end here, so that no signal goes out when
  // nothing has changed.
  if (!metres || *metres == method_.heightOfEye.metres()) return;
  year::MethodChoice chosen = method_;
  chosen.heightOfEye = core::HeightOfEye(*metres);
  setMethod(chosen);
  emit methodChosen(method_);
}

void YearMenu::chooseMoonLines(bool moon) {
  year::MethodChoice chosen = method_;
  chosen.moon = moon;
  setMethod(chosen);
  // Emitted after setMethod, so a receiver finds the menu and method_ already in the new state.
  emit methodChosen(method_);
}

void YearMenu::popup() {
  const QPoint pointer = QCursor::pos();
  const bool over = window_.frameGeometry().contains(pointer);
  // With the pointer outside the window, the menu opens at the centre of the background instead of
  // somewhere else on the screen.
  popup(over ? pointer : background_.mapToGlobal(background_.rect().center()));
}

void YearMenu::popup(const QPoint& globalPosition) {
  // popup returns at once, unlike exec; the picked command arrives later through its triggered
  // signal.
  menu_->popup(globalPosition);
}

// The commands of this menu check the fields as the report does, with no
// effect on the window: only a refusal's message reaches its sunrise line.
std::optional<form::ObserverInput> YearMenu::checkedYearInput() {
  // An empty result means that the refusal has already been told, so the callers simply return.
  const year::YearInput checked = year::checkYearInput(state_, clock_);
  // Tested before the general refusal below, which would write a message into the sunrise line
  // instead of sending the signal.
  if (checked.input == core::unexpected(core::Refusal::UnknownRule)) {
    emit unknownRule(toQString(clock_.unknownRule.value_or("")));
    return std::nullopt;
  }
  if (!checked.input) {
    state_.setLabelText(Label::SunriseOrMessage, checked.message);
    return std::nullopt;
  }
  return *checked.input;
}

void YearMenu::showChart() {
  const std::optional<form::ObserverInput> input = checkedYearInput();
  if (!input) return;
  // The chart gets the choice as a note: empty under the default method, the whole choice
  // otherwise.
  core::OrRefusal<chart::ChartYear> year = chart::computeChartYear(*input, clock_, noteOf(method_));
  if (!year) {
    state_.setLabelText(Label::SunriseOrMessage, "");
    return;
  }
  // The year's CSV text serves as a key for comparing all its days at once. Place, year and note
  // are compared beside it. It must be made before the year is moved into the new window.
  const std::string records = year::yearCsv(year->days);
  const bool open = bringSameForward<ChartWindow>(window_, [&](const ChartWindow& chart) {
    return chart.year().year == year->year && chart.year().latitude == year->latitude &&
           chart.year().longitude == year->longitude && chart.openedFor() == year->note &&
           year::yearCsv(chart.year().days) == records;
  });
  if (open) return;
  auto* chartWindow = new ChartWindow(std::move(*year), today_(), &window_);
  chartWindow->setClockWords(clockWords(clock_));
  chartWindow->show();
  chartWindow->raise();
}

void YearMenu::saveCsv() {
  const std::optional<form::ObserverInput> input = checkedYearInput();
  if (!input) return;
  const core::OrRefusal<year::YearData> year = year::computeYearData(*input, clock_, method_);
  // The test for no days guards front() below, which needs at least one record.
  if (!year || year->days.empty()) {
    state_.setLabelText(Label::SunriseOrMessage, "");
    return;
  }
  const year::DayRecord& first = year->days.front();
  // A run from 5 March 2024 suggests "Восход и заход Солнца с 05.03.2024.csv" in the home folder.
  // The year is a floating-point number, hence the format with no decimals.
  const QString suggested =
      QDir::home().filePath(QStringLiteral("Восход и заход Солнца с %1.%2.%3.csv")
                                .arg(first.day, 2, 10, QLatin1Char('0'))
                                .arg(first.month, 2, 10, QLatin1Char('0'))
                                .arg(QString::number(first.year, 'f', 0)));
  saveRecords(&window_, year->days, QStringLiteral("Сохранить год в CSV"), suggested,
              noteOf(method_));
}

// Shared by the year and the Moon's month. The dialog opens over the given parent, and the outcome
// goes out as written or notWritten; a cancelled choice emits neither.
void YearMenu::saveRecords(QWidget* parent, const std::vector<year::DayRecord>& records,
                           const QString& title, const QString& suggested,
                           const std::optional<year::MethodChoice>& note) {
  const QString path = chooseFile_(parent, title, suggested);
  if (path.isEmpty()) return;

  const std::string csv = year::yearCsv(records, note);
  if (!files::writeWholeFile(path, QByteArrayView(csv))) {
    emit notWritten(QDir::toNativeSeparators(path));
    return;
  }
  emit written(QDir::toNativeSeparators(path));
}

void YearMenu::openVoyage() {
  const QString path = chooseRoute_(&window_);
  if (path.isEmpty()) return;
  // Only for messages; the file is read and later compared by the path as it was chosen.
  const QString shownPath = QDir::toNativeSeparators(path);
  // The Moon's events stand beside the Sun's, whatever the panel shows; the
  // eye's height is the panel's. The voyage is by the precise engine always.
  voyage::VoyageOptions options;
  options.moon = true;
  options.heightOfEye = method_.heightOfEye;
  // Neither the form's fields nor clock_ take part: the plan comes from the file and these options
  // alone.
  const auto planned = voyage::planFromFile(toUtf8(path), options, gpx::kRouteFileKinds);
  if (!planned) {
    const voyage::PlanProblem& problem = planned.error();
    using Kind = voyage::PlanProblem::Kind;
    if (problem.kind == Kind::NotRead) {
      emit routeNotRead(toQString(problem.russianReason), shownPath);
    }
    if (problem.kind == Kind::RouteRefused) {
      emit routeNotRead(QStringLiteral("строка %1: ").arg(problem.route.line) +
                            toQString(routeProblemText(problem.route, separator_)),
                        shownPath);
    }
    if (problem.kind == Kind::DateRefused) {
      emit routeNotRead(QStringLiteral("дата вне расчёта"), shownPath);
    }
    return;
  }
  const std::vector<voyage::VoyageRecord>& records = planned->records;
  // The CSV text is the key for comparing plans. The same route gives a second window if its
  // records have changed, say after the file was edited.
  const std::string plan = voyage::voyageCsv(records);
  const bool open = bringSameForward<VoyageWindow>(window_, [&](const VoyageWindow& shown) {
    return shown.routePath() == path && voyage::voyageCsv(shown.records()) == plan;
  });
  if (open) return;
  auto* planWindow = new VoyageWindow(path, records, separator_, &window_);
  planWindow->show();
  planWindow->raise();
}

void YearMenu::showMoon() {
  // The entered date as the one-day form gives it, checked by the Calculate
  // command's chain, by the panel's method and height of eye.
  year::MethodChoice moonChoice = method_;
  // Asks for the Moon even when its lines are switched off in the panel. The change is made in a
  // copy, so method_ and the menu's marks stay.
  moonChoice.moon = true;
  const form::InputCheck check = form::checkFields(state_, form::Command::Calculate);
  // The computation runs only on fields that passed the check. Otherwise a refusal stands in its
  // place, so the code below has a single result to test.
  const core::OrRefusal<year::YearData> entered =
      check.input ? year::computeCalculateData(*check.input, clock_, moonChoice)
                  : core::unexpected(core::Refusal::InputRejected);
  // Only a date outside the Moon's years gets the Moon's message; any other failure shows what the
  // field check said. The references to entered and check are fine because the lambda is used only
  // within this call.
  const auto refuse = [&] {
    state_.setLabelText(Label::SunriseOrMessage,
                        entered == core::unexpected(core::Refusal::MoonDateRefused)
                            ? kMoonYearsMessage
                            : check.message);
  };
  // The order matters: the days may be read only once entered is known to hold a value. A day
  // without a Moon record is refused too.
  if (!entered || !entered->days.front().moon) {
    return refuse();
  }
  const std::optional<form::ObserverInput>& input = check.input;
  const year::DayRecord& day = entered->days.front();

  // Its month, as the report's days from the first run (summer time and all).
  form::FieldStrings monthFields = form::fieldStrings(state_);
  // Written into a copy of the field strings, so the day shown in the window does not change.
  monthFields[static_cast<std::size_t>(Field::Day)] = std::string(kFirstOfMonth);
  // The check works on views into monthFields, which therefore has to outlive the call.
  const year::YearInput monthInput = year::checkYearInput(form::viewsOf(monthFields), clock_);
  // The days come by the panel's own choice; addMoonRecords below completes only the days of the
  // month.
  const core::OrRefusal<year::YearData> year =
      monthInput.input ? year::computeYearData(*monthInput.input, clock_, method_)
                       : core::unexpected(monthInput.input.error());
  std::vector<year::DayRecord> month;
  if (year) {
    for (const year::DayRecord& r : year->days) {
      // The days run in date order from the first, so the month ends where the number changes. For
      // 15 June the run begins on 1 June, and the loop stops at 1 July with 30 days.
      if (r.month != day.month) break;
      month.push_back(r);
    }
  }
  // The month is empty when the year was refused. The Moon records are added in place, to the days
  // just collected.
  if (!input || month.empty() ||
      !year::addMoonRecords(month, input->observer(method_.heightOfEye))) {
    return refuse();
  }

  const QString title = QStringLiteral("Луна, %1.%2.%3")
                            .arg(day.day, 2, 10, QLatin1Char('0'))
                            .arg(day.month, 2, 10, QLatin1Char('0'))
                            .arg(QString::number(day.year, 'f', 0));
  // Captures by value what it needs from this call, since the Moon window keeps using it
  // afterwards. It reads the first record, so the list must not be empty.
  auto save = [this, moonChoice](QWidget* parent, const std::vector<year::DayRecord>& records) {
    const year::DayRecord& first = records.front();
    const QString suggested = QDir::home().filePath(QStringLiteral("Луна с %1.%2.%3.csv")
                                                        .arg(first.day, 2, 10, QLatin1Char('0'))
                                                        .arg(first.month, 2, 10, QLatin1Char('0'))
                                                        .arg(QString::number(first.year, 'f', 0)));
    // moonChoice is passed as it is, not through noteOf, so the file carries the choice in every
    // case.
    saveRecords(parent, records, QStringLiteral("Сохранить месяц Луны в CSV"), suggested,
                moonChoice);
  };
  const bool open = bringSameForward<MoonWindow>(
      window_, [&](const MoonWindow& shown) { return shown.month() == month; });
  if (open) return;
  // The month is moved away here, so the comparison with open windows has to come first. day
  // belongs to entered, not to month, and stays readable.
  auto* moonWindow = new MoonWindow(title, year::moonLines(*day.moon, year::kRecordDecimalPoint),
                                    std::move(month), day.day, save, &window_);
  moonWindow->setPrintHeading({{},
                               positionWords(input->latitude, input->longitude),
                               QStringLiteral("%1.%2.%3 и его месяц")
                                   .arg(day.day, 2, 10, QLatin1Char('0'))
                                   .arg(day.month, 2, 10, QLatin1Char('0'))
                                   .arg(QString::number(day.year, 'f', 0)),
                               QStringLiteral("Луна по ERFA"),
                               clockWords(clock_)});
  moonWindow->setClockLine(QStringLiteral("Время: ") + clockWords(clock_));
  moonWindow->show();
  moonWindow->raise();
}

void YearMenu::takeGpsPosition() {
  // One wait at a time: a second command is ignored until the first has finished.
  if (waitingForGps_) return;
  const auto source = gps::parseSource(gpsSource_);
  if (!source) {
    emit noGpsPosition(toQString("GpsSource=" + gpsSource_ + ": " + source.error()));
    return;
  }
  // Set only after the source has been parsed, so a bad setting does not block the next attempt.
  waitingForGps_ = true;
  // The wait for a fix must not hold the window: it runs in a thread of its
  // own, whose result comes back here through the event loop.
  auto received = std::make_shared<gps::Received>(core::unexpected(std::string()));
  // The thread gets copies of the source and the timeout and touches no member. The shared result
  // stays alive as long as either lambda holds it.
  QThread* wait = QThread::create([received, source = *source, timeout = gpsTimeoutSeconds_] {
    *received = gps::receiveFix(source, timeout);
  });
  // The thread object has no parent, so it is told to delete itself once finished.
  connect(wait, &QThread::finished, wait, &QObject::deleteLater);
  // With this as the context, the lambda runs in the thread of the menu, where the fields may be
  // changed, and only after the worker has written its result. The connection goes away with the
  // menu.
  connect(wait, &QThread::finished, this, [this, received] {
    waitingForGps_ = false;
    if (!*received) {
      emit noGpsPosition(toQString(received->error()));
      return;
    }
    const gps::Fix& fix = **received;
    // The date on the clock of the typed zone and summer hour, where they
    // read as numbers; else UT's.
    const auto hours = [this](Field f) { return toQString(state_.fieldText(f)).trimmed().toInt(); };
    // The seconds are rounded to whole milliseconds, which the conversion to a date takes as an
    // integer.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(std::llround(fix.unixSeconds * 1000)), QTimeZone::utc());
    // The offset can change the day: 22:30 UTC on 31 December with zone 3 gives 1 January of the
    // next year. Text that is no whole number counts as 0.
    const QDate date =
        utc.addSecs(3600LL * (hours(Field::ZoneNumber) + hours(Field::SummerHour))).date();
    state_.setFieldText(Field::Day, toUtf8(QString::number(date.day())));
    state_.setFieldText(Field::Month, toUtf8(QString::number(date.month())));
    state_.setFieldText(Field::Year, toUtf8(QString::number(date.year())));
    // Whole minutes, as the fields take them.
    const auto place = [this](double degrees, Field whole, Field minutes, Field letter,
                              const char* positive, const char* negative) {
      // Rounds the whole angle before splitting it, so the minutes never reach 60: 59.999° is
      // 3599.94 minutes, rounded to 3600, which gives 60° 0'. For -33.87 the total is 2032, so 33°
      // 52' with the negative letter.
      const long total = std::lround(std::fabs(degrees) * 60);
      state_.setFieldText(whole, std::to_string(total / 60));
      state_.setFieldText(minutes, std::to_string(total % 60));
      state_.setFieldText(letter, degrees < 0 ? negative : positive);
    };
    place(fix.latitude, Field::LatitudeDegrees, Field::LatitudeMinutes, Field::LatitudeLetter, "N",
          "S");
    place(fix.longitude, Field::LongitudeDegrees, Field::LongitudeMinutes, Field::LongitudeLetter,
          "E", "W");
    // Sent after all the fields are filled. The position in it comes from the fix itself, not from
    // the whole minutes in the fields.
    emit gpsPositionTaken(
        toQString(voyage::navigatorPosition({fix.latitude, fix.longitude}, separator_)) +
        utc.toString(QStringLiteral(", dd.MM.yyyy HH:mm:ss UTC")));
  });
  // Started last, so that finished cannot come before the connections exist.
  wait->start();
}

void YearMenu::showStars() {
  // Tested here because checkFields is not given the clock and so cannot refuse its rule.
  if (clock_.unknownRule) {
    emit unknownRule(toQString(*clock_.unknownRule));
    return;
  }
  // The entered date and place, checked by the Calculate command's chain.
  const form::InputCheck check = form::checkFields(state_, form::Command::Calculate);
  const std::optional<form::ObserverInput>& input = check.input;
  if (!input) {
    state_.setLabelText(Label::SunriseOrMessage, check.message);
    return;
  }
  // The clock is applied to the entered date, which gives one offset from UT for the whole of the
  // lists.
  const double zoneTotal = form::enteredDateClock(clock_, *input).zoneTotal;
  const stars::SightOptions options;
  // The observer is made with a default height of eye, not with the one in method_.
  auto lists = stars::computeSightLists(input->date(), input->observer({}), zoneTotal, options,
                                        std::nullopt);
  if (!lists) {
    state_.setLabelText(Label::SunriseOrMessage, std::string(kStarsYearsMessage));
    return;
  }
  // The lists' CSV text is the key for finding a window that already shows them. It is made before
  // the lists are moved into a new one.
  const std::string shown = stars::sightCsv(*lists);
  const bool open = bringSameForward<StarsWindow>(
      window_, [&](const StarsWindow& w) { return stars::sightCsv(w.lists()) == shown; });
  if (open) return;
  const QString title = QStringLiteral("Звёзды в сумерки, %1.%2.%3")
                            .arg(input->day, 2, 10, QLatin1Char('0'))
                            .arg(input->month, 2, 10, QLatin1Char('0'))
                            .arg(QString::number(input->year, 'f', 0));
  auto* starsWindow = new StarsWindow(title, std::move(*lists), options, separator_, &window_);
  starsWindow->setPrintHeading({{},
                                positionWords(input->latitude, input->longitude),
                                QStringLiteral("%1.%2.%3")
                                    .arg(input->day, 2, 10, QLatin1Char('0'))
                                    .arg(input->month, 2, 10, QLatin1Char('0'))
                                    .arg(QString::number(input->year, 'f', 0)),
                                QStringLiteral("светила по ERFA"),
                                clockWords(clock_)});
  starsWindow->show();
  starsWindow->raise();
}

}  // namespace sunrise::ui
