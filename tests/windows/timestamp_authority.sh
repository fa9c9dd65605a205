# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the signing checks: a time-stamping authority (RFC 3161) of the
# check's own, on the loopback address, with a certificate chain of its own.
#
#   tsa_start FOLDER   makes in FOLDER a root certificate authority and a
#                      time-stamping certificate it issued, and starts the
#                      responder (socat, each request answered by
#                      timestamp_reply.sh with `openssl ts -reply`). Sets
#                      tsa_url (http://127.0.0.1:PORT), tsa_ca (the root's
#                      certificate, PEM) and tsa_pid.
#   tsa_stop           ends the responder.

tsa_start() {
    local folder=$1 port attempt
    mkdir -p "$folder"
    cat >"$folder/openssl.cnf" <<EOF
[ tsa ]
default_tsa = check_tsa

[ check_tsa ]
serial = $folder/serial
crypto_device = builtin
signer_cert = $folder/tsa.pem
certs = $folder/root.pem
signer_key = $folder/tsa.key
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = yes
tsa_name = yes
ess_cert_id_chain = no
ess_cert_id_alg = sha256

[ timestamping ]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = critical,timeStamping
EOF
    echo 01 >"$folder/serial"
    # Valid for years: a time stamp is checked against its authority's
    # certificate long after the signing certificate has ended.
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Time-stamping root of a check" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
        -keyout "$folder/root.key" -out "$folder/root.pem" 2>/dev/null &&
        openssl req -new -newkey rsa:2048 -nodes -subj "/CN=Time-stamping authority of a check" \
            -keyout "$folder/tsa.key" -out "$folder/tsa.csr" 2>/dev/null &&
        openssl x509 -req -in "$folder/tsa.csr" -CA "$folder/root.pem" -CAkey "$folder/root.key" \
            -CAcreateserial -days 3650 -extfile "$folder/openssl.cnf" -extensions timestamping \
            -out "$folder/tsa.pem" 2>/dev/null || {
        echo "tsa_start: cannot make the time-stamping certificates in $folder" >&2
        return 1
    }
    tsa_ca="$folder/root.pem"
    # A free port: socat ends at once when the one drawn is taken.
    for attempt in $(seq 20); do
        port=$((20000 + RANDOM % 40000))
        socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" \
            "EXEC:$(dirname "${BASH_SOURCE[0]}")/timestamp_reply.sh $folder/openssl.cnf" 2>>"$folder/socat.log" &
        tsa_pid=$!
        for _ in $(seq 50); do
            if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
                tsa_url="http://127.0.0.1:$port"
                echo "time-stamping authority: $tsa_url"
                return 0
            fi
            kill -0 "$tsa_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$tsa_pid" 2>/dev/null || true
        wait "$tsa_pid" 2>/dev/null || true
    done
    echo "tsa_start: no time-stamping responder started after $attempt ports" >&2
    cat "$folder/socat.log" >&2
    return 1
}

tsa_stop() {
    [ -z "${tsa_pid:-}" ] || kill "$tsa_pid" 2>/dev/null || true
}
