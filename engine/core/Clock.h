// Local wall-clock time to the second, from a replaceable clock so that tests can travel in time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// A local civil date and time. Differences are computed on the civil calendar (no time zones).
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    /// Seconds since 1970-01-01 00:00:00 of the same civil calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    /// True when every field is in range (month 1-12, day within the month, 24 h clock).
    bool IsValid() const;
    static int DaysInMonth(int year, int month);

    bool operator==(const DateTime&) const = default;
};

/// Where "now" comes from.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    /// The clock the game reads. Defaults to the system's local time.
    static Clock& Current();
    /// Installs a clock (not owned; pass nullptr to restore the system clock).
    static void SetCurrent(Clock* clock);
};

/// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

/// A clock that stands still until told to move; for tests.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void AdvanceSeconds(int64_t s) { now_ = now_.AddSeconds(s); }
    void AdvanceHours(int64_t h) { AdvanceSeconds(h * 3600); }
    void AdvanceDays(int64_t d) { AdvanceSeconds(d * 86400); }

private:
    DateTime now_;
};

/// Installs a clock for the lifetime of this guard.
class ScopedClock {
public:
    explicit ScopedClock(Clock& c) { Clock::SetCurrent(&c); }
    ~ScopedClock() { Clock::SetCurrent(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace engine
