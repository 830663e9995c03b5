#!/usr/bin/env bash
# A local house-ads cloud on 127.0.0.1 for playing with house ads:
#   scripts/local-cloud.sh start   moto_server (Cognito Identity, DynamoDB) and s3rver (the bucket),
#                                  an identity pool, both tables, three house ads with their GIFs,
#                                  and an online-settings file; prints the command to play with it
#   scripts/local-cloud.sh stop    stops both servers
# State (logs, data, the settings file) lives in BUILD_DIR/local-cloud (default: build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
state=$build/local-cloud
region=ap-northeast-2
moto_port=${LOCAL_CLOUD_MOTO_PORT:-5810}
s3_port=${LOCAL_CLOUD_S3_PORT:-5811}
bucket=houseads
fail() {
  echo "local-cloud: $*" >&2
  exit 1
}
alive() { [[ -f $state/$1.pid ]] && kill -0 "$(cat "$state/$1.pid")" 2>/dev/null; }

stop() {
  local name
  for name in moto s3rver; do
    if alive "$name"; then
      kill "$(cat "$state/$name.pid")"
      echo "local-cloud: stopped $name"
    fi
    rm -f "$state/$name.pid"
  done
}

# Starts `name` in the background from its own pid, then waits for its port.
launch() {
  local name=$1 port=$2
  shift 2
  setsid "$@" >"$state/$name.log" 2>&1 </dev/null &
  echo $! >"$state/$name.pid"
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
    alive "$name" || break
    sleep 0.2
  done
  stop
  fail "$name did not come up on port $port; see $state/$name.log"
}

# A signed call of the DynamoDB or Cognito Identity JSON API, as the game makes them.
aws() {
  local service=$1 target=$2 type=$3 body=$4
  curl -sS --fail-with-body --aws-sigv4 "aws:amz:$region:$service" --user local:local \
    -H "Content-Type: $type" -H "X-Amz-Target: $target" --data "$body" "http://127.0.0.1:$moto_port/"
}
dynamo() { aws dynamodb "DynamoDB_20120810.$1" application/x-amz-json-1.0 "$2" >/dev/null; }

start() {
  command -v moto_server >/dev/null ||
    fail "moto_server is missing; it is not in Debian's packages: pip install 'moto[server]' (in a venv or with --user), then run this again"
  command -v curl >/dev/null || fail "curl is missing: run scripts/deps.sh"
  BUILD_DIR=$build "$root/scripts/emulators.sh"
  local s3rver=$build/emulators/node_modules/s3rver/bin/s3rver.js
  if [[ ! -f $s3rver ]] || ! command -v node >/dev/null; then
    fail "s3rver is missing: scripts/emulators.sh installs it with npm (scripts/deps.sh installs node and npm)"
  fi
  if alive moto || alive s3rver; then
    echo "local-cloud: already running; scripts/local-cloud.sh stop first to start afresh"
  else
    mkdir -p "$state"
    rm -rf "$state/s3" "$state/gifs"
    mkdir -p "$state/s3" "$state/gifs"
    launch moto "$moto_port" moto_server -H 127.0.0.1 -p "$moto_port"
    launch s3rver "$s3_port" node "$s3rver" -d "$state/s3" -a 127.0.0.1 --port "$s3_port" --configure-bucket "$bucket"

    local pool
    pool=$(aws cognito-identity AWSCognitoIdentityService.CreateIdentityPool application/x-amz-json-1.1 \
      '{"IdentityPoolName":"orbit_guard","AllowUnauthenticatedIdentities":true}' |
      python3 -c 'import json, sys; print(json.load(sys.stdin)["IdentityPoolId"])')
    local table
    for table in HouseAdsGrp HouseAds; do
      dynamo CreateTable "{\"TableName\":\"$table\",\"KeySchema\":[{\"AttributeName\":\"Id\",\"KeyType\":\"HASH\"}],
        \"AttributeDefinitions\":[{\"AttributeName\":\"Id\",\"AttributeType\":\"S\"}],\"BillingMode\":\"PAY_PER_REQUEST\"}"
    done
    local apps=() app colour
    for entry in "starfall #e8743b" "cometrun #2f7fd8" "moonmail #7bc96f"; do
      read -r app colour <<<"$entry"
      apps+=("{\"S\":\"$app\"}")
      python3 "$root/tools/make_house_ad_gif.py" "$state/gifs/$app.gif" "$colour"
      curl -sS --fail -X PUT -H "Content-Type: image/gif" --data-binary "@$state/gifs/$app.gif" \
        "http://127.0.0.1:$s3_port/$bucket/gifs/$app.gif" >/dev/null
      dynamo PutItem "{\"TableName\":\"HouseAds\",\"Item\":{\"Id\":{\"S\":\"$app\"},
        \"AosUrl\":{\"S\":\"https://example.com/$app/android\"},\"IosUrl\":{\"S\":\"https://example.com/$app/ios\"},
        \"GifPath\":{\"S\":\"gifs/$app.gif\"}}}"
    done
    local list
    list=$(IFS=,; echo "${apps[*]}")
    dynamo PutItem "{\"TableName\":\"HouseAdsGrp\",\"Item\":{\"Id\":{\"S\":\"list\"},\"Apps\":{\"L\":[$list]}}}"

    python3 - "$root/assets/Config/online.json" "$state/online.json" "$region" "$pool" "$moto_port" "$s3_port" \
      "$bucket" <<'PY'
import json, sys
shipped, out, region, pool, moto, s3, bucket = sys.argv[1:]
settings = json.load(open(shipped))
settings.update({"region": region, "identityPoolId": pool,
                 "cognitoEndpoint": f"http://127.0.0.1:{moto}/", "dynamoDbEndpoint": f"http://127.0.0.1:{moto}/",
                 "houseAdsBucketUrl": f"http://127.0.0.1:{s3}/{bucket}/"})
json.dump(settings, open(out, "w"), indent=2)
PY
    echo "local-cloud: Cognito Identity and DynamoDB on 127.0.0.1:$moto_port (moto), the bucket on 127.0.0.1:$s3_port (s3rver)"
    echo "local-cloud: identity pool $pool; house ads starfall, cometrun, moonmail"
  fi
  echo "local-cloud: play with the house ads:"
  echo "    bash scripts/play.sh --online-settings ${state#"$PWD"/}/online.json"
  echo "local-cloud: stop it with: bash scripts/local-cloud.sh stop"
}

case ${1:-} in
  start) start ;;
  stop) stop ;;
  *) fail "usage: scripts/local-cloud.sh start|stop" ;;
esac
