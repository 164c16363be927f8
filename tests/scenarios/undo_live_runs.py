#!/usr/bin/env python3
"""Random runs of REAPER's undo and redo while clips play and wait.

Each seed writes one scenario: loops of one or two measures in columns 2
and 3 are launched and stopped at random times while the transport plays,
slots of column 1 record track A one at a time, and among them slots are
filled (each fill an undo point, as is each recording once it is finished)
and REAPER's undo and redo run. After every step the generator checks each
live clip's item by its name: a clip that plays or waits for its start
stands on the bar it was launched onto, unmuted, whatever undo and redo put
back meanwhile. When the transport stops, every slot's item is parked, and
each recording that its slot holds has the length it was recorded for.

    undo_live_runs.py --sim PATH --plugins DIR --out DIR --seeds 1-8

A failing seed's scenario stays in the output folder as undo-live-SEED.scn
and the exit status is 1.
"""

import math
import sys

import seeded_runs

MEASURE = 2.0  # 120 bpm in 4/4
COLUMNS = (2, 3)
RECORDING_COLUMN = 1
ROWS = 4
END = 40.0


class Run(seeded_runs.ScenarioWriter):
    """The scenario being written and what the grid holds meanwhile."""

    def __init__(self, seed):
        super().__init__(seed)
        self.slots = {}  # (row, column) -> item name
        self.live = {}  # (row, column) -> [start, stop or None]
        self.spare = []  # items not in any slot yet
        self.points = []  # the fills and recordings made while playing, in order: (place, item)
        self.undone = []  # what redo would bring back, next last
        self.recording = None  # [place, start, stop or None]
        self.recorded = {}  # a recording's item -> its length

    def advance_to(self, time):
        self.say("advance-to %.2f" % time)
        self.time = time

    # -- what plays ------------------------------------------------------
    def settle(self):
        """Clips whose stop has passed are at rest; a recording whose stop has
        passed is finished, an undo point."""
        for place, (start, stop) in list(self.live.items()):
            if stop is not None and self.time > stop + 0.05:
                del self.live[place]
        if self.recording and self.recording[2] is not None and self.time > self.recording[2] + 0.05:
            place, start, stop = self.recording
            item = "A#%d" % (len(self.recorded) + 1)
            self.recorded[item] = stop - start
            self.slots[place] = item
            self.points.append((place, item))
            self.undone = []
            self.recording = None

    def check_live(self):
        self.settle()
        for place, (start, stop) in sorted(self.live.items()):
            self.say("expect item %s position %g mute 0" % (self.slots[place], start))

    @staticmethod
    def next_bar(time):
        return math.ceil(time / MEASURE) * MEASURE

    # -- operations ------------------------------------------------------
    def launchable(self):
        # The clips filled before play: an undo never takes their slots away.
        return [place for place, item in self.slots.items() if item.startswith("i") and place not in self.live and
                not any(other[1] == place[1] for other in self.live)]

    def stoppable(self):
        return [place for place, (start, stop) in self.live.items() if stop is None and self.time > start + 0.05]

    def launch(self):
        place = self.random.choice(self.launchable())
        self.say('set G "Slot %d, %d Trigger" 1' % place)
        self.live[place] = [self.next_bar(self.time), None]

    def stop_clip(self):
        place = self.random.choice(self.stoppable())
        self.say('set G "Slot %d, %d Trigger" 0' % place)
        self.live[place][1] = self.next_bar(self.time)

    def recordable(self):
        return [(row, RECORDING_COLUMN) for row in range(1, ROWS + 1) if (row, RECORDING_COLUMN) not in self.slots]

    def record(self):
        place = self.random.choice(self.recordable())
        self.say('set G "Slot %d, %d Record" 1' % place)
        self.recording = [place, self.next_bar(self.time), None]

    def can_stop_recording(self):
        return self.recording and self.recording[2] is None and self.time > self.recording[1] + 0.05

    def stop_recording(self):
        self.say('set G "Slot %d, %d Record" 0' % self.recording[0])
        self.recording[2] = self.next_bar(self.time)

    def empty_places(self):
        return [(row, column) for row in range(1, ROWS + 1) for column in COLUMNS if (row, column) not in self.slots]

    def fill(self):
        place = self.random.choice(self.empty_places())
        item = self.spare.pop(0)
        self.say("select item %s" % item, 'set G "Slot %d, %d Fill with selected item" 1' % place, "run",
                 "select none")
        self.slots[place] = item
        self.points.append((place, item))
        self.undone = []

    def undo(self):
        place, item = self.points.pop()
        self.say("action 40029", "run")
        del self.slots[place]
        if item not in self.recorded:
            self.spare.insert(0, item)
        self.undone.append((place, item))

    def redo(self):
        place, item = self.undone.pop()
        self.say("action 40030", "run")
        self.slots[place] = item
        if item not in self.recorded:
            self.spare.remove(item)
        self.points.append((place, item))

    def operations(self):
        found = []
        if self.launchable():
            found.append(self.launch)
        if self.stoppable():
            found.append(self.stop_clip)
        if self.empty_places() and self.spare:
            found.append(self.fill)
        if not self.recording and self.recordable():
            found.append(self.record)
        if self.can_stop_recording():
            found.append(self.stop_recording)
        # Only fills made since play are undone: the clips launched stay.
        if self.points:
            found += [self.undo, self.undo]
        if self.undone:
            found += [self.redo, self.redo]
        return found

    # -- the scenario ----------------------------------------------------
    def write(self):
        self.say("# undo_live_runs.py seed %d" % self.seed, "project tempo 120 timesig 4/4 block 441",
                 "track A recinput 1024", "track B", "track C", "track Host", "fx G on Host Gridlark", "run",
                 "select track A", 'set G "Group %d Use selected track" 1' % RECORDING_COLUMN, "run",
                 "audio A ramp")
        tracks = {2: "B", 3: "C"}
        count = 0
        for column in COLUMNS:
            for row in self.random.sample(range(1, ROWS + 1), 2):
                count += 1
                name = "i%d" % count
                length = self.random.choice([2, 4])
                self.say("item %s on %s at %d source wave %d loop 1" % (name, tracks[column], 100 + 10 * count, length),
                         "select item %s" % name, 'set G "Slot %d, %d Fill with selected item" 1' % (row, column),
                         "run")
                self.slots[(row, column)] = name
        for index in range(4):
            count += 1
            name = "s%d" % (index + 1)
            self.say("item %s on %s at %d source wave 2 loop 1" % (name, tracks[COLUMNS[index % 2]], 100 + 10 * count))
            self.spare.append(name)
        self.say("select none", "gui G open", "play")
        while self.time < END:
            # Never on a bar: what waits for the bar is judged from the side.
            step = math.floor(self.time / MEASURE) * MEASURE + self.random.choice([0.3, 0.7, 1.1, 1.5])
            while step < self.time + 0.2 or self.random.random() < 0.3:
                step += MEASURE
            self.advance_to(step)
            self.settle()
            operation = self.random.choice(self.operations())
            self.say("# %s at %.2f" % (operation.__name__, self.time))
            operation()
            self.say("advance 0.1")
            self.time += 0.1
            self.check_live()
        if self.recording:
            if self.recording[2] is None:
                # A stop asked before the start would leave nothing recorded.
                if not self.can_stop_recording():
                    self.advance_to(self.recording[1] + 0.3)
                self.stop_recording()
            self.advance_to(self.recording[2] + 0.3)
            self.settle()
        self.say("stop", "advance 0.3")
        for place, item in sorted(self.slots.items()):
            if item in self.recorded:
                self.say("expect slot G %d %d item-position 0 item-mute 1 source-length %g" % (place + (self.recorded[item],)))
            else:
                self.say("expect item %s position 0 mute 1" % item)
        self.say("expect recordings %d" % len(self.recorded), "expect no memory-source", "expect no box")
        return "\n".join(self.lines) + "\n"


def main():
    return seeded_runs.play_seeds(__doc__.split("\n\n")[0], "undo-live", lambda seed: Run(seed).write())


if __name__ == "__main__":
    sys.exit(main())
