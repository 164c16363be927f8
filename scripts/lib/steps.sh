# Sourced by the scripts: how many jobs they run, and long steps that say
# when they start and end.

# Every script's parallel jobs: GRIDLARK_JOBS, else $1 (default: all cores).
gridlark_jobs() { echo "${GRIDLARK_JOBS:-${1:-$(nproc)}}"; }

# step NAME COMMAND...: runs the command with its output shown, between a
# line with the time it starts and one with how long it took.
step() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "$name: started at $(date +%H:%M:%S)"
  "$@" || status=$?
  if [ "$status" = 0 ]; then
    echo "$name: done in $((SECONDS - start)) s"
  else
    echo "$name: FAILED (exit $status) after $((SECONDS - start)) s" >&2
  fi
  return "$status"
}
