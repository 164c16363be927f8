#!/usr/bin/env python3
"""Random runs that must keep a take.

Each seed writes one scenario: slot (R, 1) records track A for two to four
measures while the user does only what must leave the take whole: swaps by
drag, cut and paste, scene inserts, show/hide, REAPER opening its floating
window, docking, full screen, a menu held open, saves, a script setting the
recording track's chunk again, and REAPER's undo and redo of the swaps,
pastes and scene inserts made meanwhile. The generator follows
where the recording slot goes, stops it there, and checks that the one file
has exactly the recorded frames, that the slot holds the take, and that no
item keeps the recording's in-memory source once the transport stops. It also checks where the window
is shown after each window operation.

    take_keeping_runs.py --sim PATH --plugins DIR --out DIR --seeds 1-8

A failing seed's scenario stays in the output folder as take-keeping-SEED.scn
and the exit status is 1.
"""

import sys

import seeded_runs

SAMPLE_RATE = 44100
MEASURE = 2.0  # 120 bpm in 4/4
RECORD_START = 2.0
COLUMNS = 3
VISIBLE_ROWS = 8
# Rows that swaps and menus reach; scene inserts never push an occupied row
# past the last visible one.
REACHED_ROWS = 6
BACKGROUND = (868, 150)


def slot_point(row, column):
    return 54 + 108 * (column - 1), 68 + 26 * row


def scene_point(row):
    return 920, 68 + 26 * row


class Run(seeded_runs.ScenarioWriter):
    """The scenario being written and what the user would see meanwhile."""

    def __init__(self, seed):
        super().__init__(seed)
        self.cells = {}  # (row, column) -> "rec" or an item's name
        self.mode = "floating"  # floating, docker or fullscreen
        self.shown = True
        self.docking = False
        self.saves = 0
        self.chunks = 0
        # Each undo point made while recording: the grid and the docking
        # setting the point before stored, and those this one stores.
        self.points = []
        self.undone = []  # what redo would bring back, next last
        self.stored_docking = False  # as the newest point stored it

    # -- writing -------------------------------------------------------
    def advance(self, seconds):
        self.say("advance %.2f" % seconds)
        self.time += seconds

    def recording_at(self):
        return next(place for place, content in self.cells.items() if content == "rec")

    def expect_window(self):
        if self.shown:
            self.say("expect shown G %s" % self.mode)
        else:
            self.say("expect fullscreen none", "expect docker empty", "expect floating G closed")

    def can_click(self):
        return self.shown and self.mode != "fullscreen"

    def reached_cells(self):
        return [(row, column) for row in range(1, REACHED_ROWS + 1) for column in range(1, COLUMNS + 1)]

    def occupied_reached(self):
        return [place for place in self.reached_cells() if place in self.cells]

    def swap(self, a, b):
        first, second = self.cells.pop(a, None), self.cells.pop(b, None)
        if first:
            self.cells[b] = first
        if second:
            self.cells[a] = second

    def made_point(self, before):
        """The grid's change was an undo point; it drops what redo would have brought back."""
        self.points.append(((before, self.stored_docking), (dict(self.cells), self.docking)))
        self.stored_docking = self.docking
        self.undone = []

    def put_back(self, stored):
        """REAPER puts back a point's project: the plug-in's state with its grid
        and docking setting, whatever changed since without a point."""
        self.cells, self.stored_docking = dict(stored[0]), stored[1]
        if self.docking != self.stored_docking:
            self.docking = self.stored_docking
            if self.shown and self.mode != "fullscreen":
                self.mode = self.windowed_mode()
        self.expect_window()

    # -- operations that must keep the take --------------------------------
    def drag_swap(self):
        a = self.random.choice(self.occupied_reached())
        b = self.random.choice([place for place in self.reached_cells() if place != a])
        before = dict(self.cells)
        self.say("drag G %d %d %d %d" % (slot_point(*a) + slot_point(*b)))
        self.swap(a, b)
        self.made_point(before)

    def cut_and_paste(self):
        """The cut makes no undo point; the paste makes one."""
        a = self.random.choice(self.occupied_reached())
        rec = self.recording_at()
        b = self.random.choice([place for place in self.reached_cells() if place not in (a, rec)])
        before = dict(self.cells)
        self.say('answer menu "Cut"', "click G %d %d right" % slot_point(*a))
        self.say('answer menu "Paste"', "click G %d %d right" % slot_point(*b))
        self.swap(a, b)
        self.made_point(before)

    def insert_scene(self):
        row = self.random.randint(1, REACHED_ROWS)
        above = self.random.random() < 0.5
        first_moved = row if above else row + 1
        before = dict(self.cells)
        self.say('answer menu "Insert 1 %s"' % ("above" if above else "below"), "click G %d %d right" % scene_point(row))
        self.cells = {(r + (r >= first_moved), c): content for (r, c), content in self.cells.items()}
        self.made_point(before)

    def undo(self):
        before, after = self.points.pop()
        self.say("action 40029", "run")
        self.undone.append((before, after))
        self.put_back(before)

    def redo(self):
        before, after = self.undone.pop()
        self.say("action 40030", "run")
        self.points.append((before, after))
        self.put_back(after)

    def windowed_mode(self):
        return "docker" if self.docking else "floating"

    def show_hide(self):
        self.say("action ShowHideGridlark", "run")
        if self.shown:
            self.shown = False
        else:
            self.shown = True
            if self.mode != "fullscreen":
                self.mode = self.windowed_mode()
        self.expect_window()

    def reaper_opens_floating_window(self):
        self.say("gui G open", "run")
        self.shown = True
        self.mode = self.windowed_mode()
        self.expect_window()

    def toggle_docking(self):
        self.say('answer menu "Docked"', "click G %d %d right" % BACKGROUND, "run")
        self.docking = not self.docking
        self.mode = self.windowed_mode()
        self.expect_window()

    def toggle_full_screen(self):
        self.say("set G 62 0", "set G 62 1", "run")
        if self.mode == "fullscreen" and self.shown:
            self.mode = self.windowed_mode()
        else:
            self.mode = "fullscreen"
        self.shown = True
        self.expect_window()

    def hold_menu_open(self):
        wait = self.random.choice([0.2, 0.3, 0.5])
        place = self.random.choice(self.reached_cells())
        self.say("answer wait %.1f" % wait, "answer menu cancel", "click G %d %d right" % slot_point(*place))
        self.time += wait

    def save(self):
        self.saves += 1
        self.say("save G s%d.state" % self.saves)

    def chunk_round_trip(self):
        """A script reads the recording track's chunk and sets it again."""
        self.chunks += 1
        self.say("save chunk A a%d.track" % self.chunks, "chunk A a%d.track" % self.chunks)

    def operations(self):
        """The operations possible now, each with its worst-case time."""
        found = [(self.show_hide, 0.0), (self.toggle_full_screen, 0.0), (self.save, 0.0),
                 (self.chunk_round_trip, 0.0)]
        if not self.shown:
            found.append((self.reaper_opens_floating_window, 0.0))
        if self.can_click():
            found += [(self.toggle_docking, 0.0), (self.hold_menu_open, 0.5)]
            if self.occupied_reached():
                found += [(self.drag_swap, 0.0), (self.cut_and_paste, 0.0)]
            if max(row for row, _ in self.cells) < VISIBLE_ROWS:
                found.append((self.insert_scene, 0.0))
        # Undo goes back as far as the point stored before the take began,
        # which names no take: the recording goes back to the cell it began
        # in. The fills and the group's track before it stay.
        if self.points:
            found += [(self.undo, 0.0)] * 2
        if self.undone:
            found += [(self.redo, 0.0)] * 2
        return found

    # -- the scenario --------------------------------------------------
    def write(self):
        rec_row = self.random.randint(1, 3)
        measures = self.random.randint(1, 3)
        end = RECORD_START + MEASURE * measures
        self.say("# take_keeping_runs.py seed %d: slot %d, 1 records from %g s to %g s." % (self.seed, rec_row, RECORD_START, end),
                 "project tempo 120 timesig 4/4 block 441", "track A recinput 1024", "track B", "track Host",
                 "fx G on Host Gridlark", "run", "select track A", 'set G "Group 1 Use selected track" 1', "run")
        self.cells[(rec_row, 1)] = "rec"
        others = [place for place in self.reached_cells() if place != (rec_row, 1)]
        for index, place in enumerate(self.random.sample(others, self.random.randint(1, 4))):
            name = "x%d" % (index + 1)
            self.say("item %s on B at %d length 2 source wave 2" % (name, 20 + 4 * index), "select item %s" % name,
                     'set G "Slot %d, %d Fill with selected item" 1' % place, "run")
            self.cells[place] = name
        self.say("select none", "audio A ramp", "gui G open", "play", "advance-to 1.9",
                 'set G "Slot %d, 1 Record" 1' % rec_row, "advance-to 2.1")
        self.time = 2.1
        stop_request = end - 0.5
        while True:
            operation, cost = self.random.choice(self.operations())
            pause = self.random.choice([0.05, 0.1, 0.2])
            if self.time + cost + pause > stop_request - 0.05:
                break
            operation()
            self.advance(pause)
        row, column = self.recording_at()
        self.say("advance-to %g" % stop_request, 'set G "Slot %d, %d Record" 0' % (row, column),
                 "advance-to %g" % (end + 0.3), "stop", "advance 0.2",
                 "expect recordings 1 frames %d" % round((end - RECORD_START) * SAMPLE_RATE),
                 "expect slot G %d %d source-length %g" % (row, column, end - RECORD_START),
                 "expect no memory-source", "expect no box")
        return "\n".join(self.lines) + "\n"


def main():
    return seeded_runs.play_seeds(__doc__.split("\n\n")[0], "take-keeping", lambda seed: Run(seed).write())


if __name__ == "__main__":
    sys.exit(main())
