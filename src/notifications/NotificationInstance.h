#pragma once
#include <cstdint>
#include <string>

// One kind of reminder the game schedules on the device: it knows its id, when it should fire
// and its texts, and remembers what it last scheduled so that it is not scheduled twice.
class NotificationInstance {
  public:
    NotificationInstance(int32_t id, int32_t minimumTime, int32_t thresholdSecondsChange)
        : id(id), minimumTime(minimumTime), thresholdSecondsChange(thresholdSecondsChange) {}
    virtual ~NotificationInstance() = default;

    bool scheduled = false;  // pending on the device
    int32_t id;
    int32_t minimumTime;             // seconds: a fire time closer than this is not scheduled
    int32_t thresholdSecondsChange;  // seconds: a fire time this close to the pending one stays
    float lastChange = 0;            // 1 on every schedule or cancel
    static constexpr float maxLastChange = 1.f;
    int32_t prevId = 0;
    std::string prevTitle, prevDescription;
    int64_t prevTime = 0;  // absolute fire time last scheduled, UTC seconds

    // Seconds until it should fire.
    virtual int64_t GetTime() { return 0; }
    virtual int32_t GetMinimumTime() { return minimumTime; }
    virtual std::string GetTitle() { return {}; }
    virtual std::string GetDescription() { return {}; }
    // Schedules it when `condition` holds and its time is far enough; otherwise takes a
    // pending one back.
    virtual void Schedule(bool condition);
    // Unless `done` (the device's notifications were already cancelled), cancels its own.
    virtual void DeSchedule(bool done);
    // Nothing while the notifications option is off or when the same texts are already
    // pending within the threshold of this fire time.
    virtual void TrySchedule(int32_t id, const std::string& title, const std::string& description,
                             int64_t time);
};

// The daily-quest reminder: the next local 12:00 or 00:00, when new quests are drawn.
class ResetNotification : public NotificationInstance {
  public:
    ResetNotification(int32_t id, int32_t minimumTime) : NotificationInstance(id, minimumTime, 0) {}

    int64_t GetTime() override;
    std::string GetTitle() override;
    std::string GetDescription() override;
};
