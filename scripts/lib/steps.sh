# Sourced by the scripts: how many jobs they run, and long steps that say
# when they start and end.

# Every script's parallel jobs: GRIDLARK_JOBS, else $1 (default: all cores).
gridlark_jobs() { echo "${GRIDLARK_JOBS:-${1:-$(nproc)}}"; }

# Sets children_cpu to the CPU seconds (user + sys) of the processes this
# shell has waited for. It must run in this shell: a subshell counts afresh.
read_children_cpu() {
  local file
  file=$(mktemp)
  times >"$file"
  children_cpu=$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
    printf "%.0f\n", total
  }' "$file")
  rm -f "$file"
}

# step NAME COMMAND...: runs the command with its output shown, between a
# line with the time it starts and one with how long it took, in wall time
# and in CPU seconds (user + sys, of what it waited for).
step() {
  local name=$1 start=$SECONDS cpu status=0
  shift
  read_children_cpu
  cpu=$children_cpu
  echo "$name: started at $(date +%H:%M:%S)"
  "$@" || status=$?
  read_children_cpu
  cpu=$((children_cpu - cpu))
  if [ "$status" = 0 ]; then
    echo "$name: done in $((SECONDS - start)) s ($cpu CPU s)"
  else
    echo "$name: FAILED (exit $status) after $((SECONDS - start)) s ($cpu CPU s)" >&2
  fi
  return "$status"
}
