#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sunrise-cli cases from a table (cases.txt) and checks each one's exit
# status, standard output and standard error; its own exit status is the
# verdict: 0 when every expectation held.
# usage: run_case.sh TABLE CLI [NAME...]   (no NAME: every case of the table)
#
# The table, one case a line, words quoted as in the shell (no expansion):
#   NAME STATUS STDOUT STDERR ARGUMENTS...
# STDOUT and STDERR each say what the stream holds:
#   -          nothing
#   =FILE      the bytes of FILE (beside the table)
#   ~PATTERN   a Perl pattern found in it (^ and $ at every line)
#   TEXT       exactly TEXT and a line end
# An argument <FILE makes FILE (beside the table) the standard input; without
# one standard input is empty. An indented line under a case checks a file the
# run was to write, relative to the run's folder: FILE followed by -, =FILE or
# ~PATTERN (- there: no such file). A line @NAME WORDS... defines words that
# @NAME stands for in the lines after it. Lines starting with # are comments.
#
# Each case runs in a folder of its own, which is also its HOME, in the C
# locale.
set -u
export LC_ALL=C
table=$1 cli=$2
shift 2
here=$(cd "$(dirname "$table")" && pwd)
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac

# Splits one line into words as the shell quotes them: '...' literally, "..."
# with \" and \\, a backslash outside quotes takes the next character.
split_words() {
  local line=$1 i=0 n=${#line} c word='' inword=0 quote=''
  words=()
  while ((i < n)); do
    c=${line:i:1}
    if [[ -n $quote ]]; then
      if [[ $c == "$quote" ]]; then
        quote=''
      elif [[ $quote == '"' && $c == '\' && ${line:i+1:1} == [\"\\] ]]; then
        ((i++))
        word+=${line:i:1}
      else
        word+=$c
      fi
    else
      case $c in
      ' ' | $'\t')
        ((inword)) && words+=("$word")
        word='' inword=0
        ;;
      \" | \') quote=$c inword=1 ;;
      \\)
        ((++i))
        word+=${line:i:1} inword=1
        ;;
      *) word+=$c inword=1 ;;
      esac
    fi
    ((i++))
  done
  [[ -z $quote ]] || return 1
  ((inword)) && words+=("$word")
  return 0
}

declare -A defined
declare -A rows
declare -A checks
order=()
last=''
lineno=0
while IFS= read -r line || [[ -n $line ]]; do
  ((lineno++))
  [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
  split_words "$line" || { echo "$table:$lineno: unterminated quote" >&2; exit 2; }
  expanded=("${words[0]}")
  for word in "${words[@]:1}"; do
    if [[ $word == @* ]]; then
      [[ -n ${defined[$word]+set} ]] || { echo "$table:$lineno: $word undefined" >&2; exit 2; }
      eval "expanded+=(${defined[$word]})"
    else
      expanded+=("$word")
    fi
  done
  # Kept as a quoted list, read back by eval: no word is ever expanded.
  quoted=$(printf '%q ' "${expanded[@]}")
  if [[ ${expanded[0]} == @* ]]; then
    defined[${expanded[0]}]=$(printf '%q ' "${expanded[@]:1}")
  elif [[ $line == [[:space:]]* ]]; then
    [[ -n $last && ${#expanded[@]} -eq 2 ]] || { echo "$table:$lineno: stray file check" >&2; exit 2; }
    checks[$last]+="$quoted"
  else
    [[ ${#expanded[@]} -ge 4 ]] || { echo "$table:$lineno: a case needs four columns" >&2; exit 2; }
    last=${expanded[0]}
    [[ -z ${rows[$last]+set} ]] || { echo "$table:$lineno: $last given twice" >&2; exit 2; }
    rows[$last]=$quoted
    order+=("$last")
  fi
done <"$table"

failures=0
# expect CASE WHAT FILE EXPECTATION: one stream or file against its expectation.
expect() {
  local name=$1 what=$2 file=$3 want=$4
  local problem='' shown=1
  case $want in
  -) [[ ! -s $file ]] || problem="expected nothing" ;;
  =*)
    if [[ ! -f $file ]]; then
      problem="no such file"
    elif ! cmp -s "$here/${want#=}" "$file"; then
      problem="differs from ${want#=}:"$'\n'$(diff "$here/${want#=}" "$file" | head -40)
      shown=0
    fi
    ;;
  \~*)
    if [[ ! -f $file ]]; then
      problem="no such file"
    elif ! grep -qzP -- "(?m)${want#\~}" "$file"; then
      problem="lacks /${want#\~}/"
    fi
    ;;
  *) printf '%s\n' "$want" | cmp -s - "$file" || problem="is not \"$want\"" ;;
  esac
  # A clock reading never shows a minute of 60 or more.
  if [[ -z $problem && -f $file ]] && grep -qE ' час ([6-9][0-9]|[0-9]{3,}) мин' "$file"; then
    problem="shows a minute of 60 or more"
  fi
  if [[ -n $problem ]]; then
    echo "$name: $what $problem" >&2
    if ((shown)) && [[ -s $file ]]; then
      echo "--- $what:" >&2
      head -c 4000 "$file" >&2
    fi
    failures=$((failures + 1))
  fi
}

run_case() {
  local name=$1 status out err arguments=() input=/dev/null word rc
  eval "local row=(${rows[$name]})"
  status=${row[1]} out=${row[2]} err=${row[3]}
  for word in "${row[@]:4}"; do
    if [[ $word == \<* ]]; then input=$here/${word#<}; else arguments+=("$word"); fi
  done
  local dir
  dir=$(mktemp -d)
  (cd "$dir" && HOME=$dir XDG_CONFIG_HOME=$dir/.config XDG_RUNTIME_DIR=$dir \
    exec "$cli" "${arguments[@]}" <"$input" >"$dir/.stdout" 2>"$dir/.stderr")
  rc=$?
  if [[ $rc -ne $status ]]; then
    echo "$name: exit status $rc, expected $status" >&2
    failures=$((failures + 1))
  fi
  expect "$name" "standard output" "$dir/.stdout" "$out"
  expect "$name" "standard error" "$dir/.stderr" "$err"
  eval "local files=(${checks[$name]:-})"
  local i
  for ((i = 0; i < ${#files[@]}; i += 2)); do
    if [[ ${files[i + 1]} == - ]]; then
      [[ ! -e $dir/${files[i]} ]] || { echo "$name: ${files[i]} was made" >&2; failures=$((failures + 1)); }
    else
      expect "$name" "${files[i]}" "$dir/${files[i]}" "${files[i + 1]}"
    fi
  done
  rm -rf "$dir"
}

(($# > 0)) || set -- "${order[@]}"
for name in "$@"; do
  if [[ -z ${rows[$name]+set} ]]; then
    echo "no case $name in $table" >&2
    failures=$((failures + 1))
    continue
  fi
  run_case "$name"
done
((failures == 0))
